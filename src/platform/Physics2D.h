// 2D physics for the game: rigid bodies with a gravity scale that can stop
// simulating, box and circle colliders (solid or trigger) on layers, a layer
// collision matrix, contact callbacks and overlap queries. Box2D does the work
// behind this wrapper; game code never sees a Box2D type. The world is a frame
// system: before the components' Update it copies moved transforms into the
// bodies, steps the simulation by the scaled frame time, copies the falling
// bodies back into their transforms and then reports contacts that began or
// ended. Layers go from 0 to 15. A collider that stands alone follows its
// object's scale every frame; one on a body keeps the shape it had when it
// joined the body (switch it off and on to refresh it).
#pragma once

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/FrameSystem.h"
#include "platform/Math.h"

namespace vd {

class Collider2D;
class GameHost;
class Physics2DWorld;

// A body that falls under gravity (dynamic), moves only when told (kinematic)
// or stands still (static). Colliders on its object or its children belong to it.
class Rigidbody2D : public Component {
public:
    enum class BodyType { Dynamic, Kinematic, Static };
    BodyType bodyType = BodyType::Dynamic;

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // A body that does not simulate neither moves nor touches nor shows in queries.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool value);
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics2DWorld;
    float gravityScale_ = 1;
    bool simulated_ = true;
    Vec2 pendingVelocity_{};
};

// Base of the colliders: a shape on the object's layer, solid or a trigger.
class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vec2 offset{};
    // The body this collider moves with, or nullptr for a collider that stands alone.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the world point lies inside the shape (false while it takes no part).
    bool OverlapPoint(Vec2 world) const;
    // Whether it currently takes part in the world (enabled, on an active object, body simulating).
    bool IsLive() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics2DWorld;
    friend class BoxCollider2D;
    friend class CircleCollider2D;
    virtual bool IsBox() const = 0;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

private:
    bool IsBox() const override { return true; }
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

private:
    bool IsBox() const override { return false; }
};

// What a contact callback receives: our collider and the other one.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    GameObject* gameObject() const;  // the other collider's object
};

// Components that want contact notices derive from this as well as from
// Component; the world calls them on the collider's object and on its body's object.
class IContactHandler {
public:
    virtual ~IContactHandler() = default;
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}
};

// Static access to the current world, in the way the game asks its questions.
class Physics2D {
public:
    // Creates the world for `host` and registers it as a frame system. The caller
    // owns it and destroys it before the host (declare it after the host).
    static std::unique_ptr<Physics2DWorld> Create(GameHost& host);
    // The world of the current host, or nullptr when none was installed.
    static Physics2DWorld* World();
    static Vec2 gravity();
    static void SetGravity(Vec2 g);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // Colliders overlapping `collider`, on the layers of `layerMask`, in the
    // order the broad phase finds them.
    static std::vector<Collider2D*> OverlapCollider(const Collider2D& collider, int layerMask,
                                                    bool includeTriggers = true);
    // Colliders containing the world point.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = ~0, bool includeTriggers = true);
};

class Physics2DWorld : public FrameSystem {
public:
    explicit Physics2DWorld(GameHost& host);
    ~Physics2DWorld() override;

    void BeforeUpdate(double dt, double unscaledDt) override;
    void OnObjectRemoved(const GameObject* object) override;

    Vec2 gravity() const;
    void SetGravity(Vec2 g);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    std::vector<Collider2D*> OverlapCollider(const Collider2D& collider, int layerMask, bool includeTriggers);
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask, bool includeTriggers);
    bool OverlapPoint(const Collider2D& collider, Vec2 point);
    bool IsLive(const Collider2D& collider) const;
    int BodyCount() const;

    // Bookkeeping called by the components.
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    void BodyChanged(Rigidbody2D* rb);
    Vec2 Velocity(const Rigidbody2D* rb) const;
    void SetVelocity(Rigidbody2D* rb, Vec2 v);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    GameHost& host_;
};

}  // namespace vd

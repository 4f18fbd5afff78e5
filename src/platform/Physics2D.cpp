/*
 * Keeps a Box2D world in step with the game objects. Components join and leave through their
 * enable, disable and destroy hooks, which reach the current GameHost's world through a registry;
 * setters take the same path. Once a frame BeforeUpdate copies moved transforms into bodies,
 * rebuilds changed fixtures, steps if something can have changed, writes dynamic bodies' positions
 * back and then sends the queued contact notices. Code that alters the world outside the step sets
 * `dirty`, or a sleeping world would not be stepped. Overlap queries read the fixtures as they
 * stand at the call.
 */
#include "platform/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace vd {

namespace {
// Maps each host to its world without owning it; Physics2DWorld's constructor adds the entry and
// its destructor takes it out.
std::map<const GameHost*, Physics2DWorld*>& Worlds() {
    static std::map<const GameHost*, Physics2DWorld*> worlds;
    return worlds;
}
constexpr float kEps = 1e-5f;
// The tolerance applies per axis. A position read back through a transform chain may differ in its
// last bits, and taking that for a move would place the body again and zero its velocity.
bool Near(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) <= kEps && std::fabs(a.y - b.y) <= kEps; }
// The same bits: the same values, with -0 and 0 told apart (a settled shape never holds NaN).
bool SameBits(Vec2 a, Vec2 b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }
}  // namespace

struct Physics2DWorld::Impl : public b2ContactListener {
    struct BodyRec {
        Rigidbody2D* rb = nullptr;  // null for the static body of a lone collider
        b2Body* body = nullptr;
        // Where this dynamic body and its transform last agreed; a transform found elsewhere was
        // moved by other code. It means nothing until `written` is set.
        Vec2 lastWritten{};
        bool written = false;
        bool alive = true;
        bool movable = false;  // dynamic or kinematic: the only kind that can be awake
        // The position of the body's transform as last read and the placement clock then;
        // while nothing on its chain has been placed since, it still stands there.
        Vec3 seen{};
        uint64_t seenAt = 0;
        // Needs a record with a Rigidbody2D, so not one from `loneBodies`. The position is worked
        // out again after a placement on the chain and otherwise answered from `seen`.
        const Vec3& TransformPosition() {
            const Transform& t = rb->transform();
            if (t.PlacedSince(seenAt)) {
                seen = t.position();
                seenAt = Transform::PlacementClock();
            }
            return seen;
        }
    };
    struct ColRec {
        Collider2D* c = nullptr;
        b2Fixture* fixture = nullptr;
        b2Body* body = nullptr;
        BodyRec* own = nullptr;  // the lone body this collider made, if any
        Rigidbody2D* rb = nullptr;
        Vec2 center{};  // shape centre in body space
        Vec2 extent{};  // half size (box) or radius in x
        bool alive = true;
        bool box = false;  // a box, else a circle (fixed by the collider's class)
        // What the fixture was given, read back each frame without touching the fixture.
        bool sensor = false;
        uint16_t category = 0;
        int layerSeen = 0;  // the object's layer when `category` was worked out from it
        // A lone collider whose last check found its body and shape where they belong: the
        // placement clock then and the collider's own shape fields then. While its transform
        // chain has not been placed since and the fields are the same, the check would find
        // the same again. Zero until such a check; a rebuild sets it back to zero.
        uint64_t settledAt = 0;
        Vec2 settledOffset{};
        Vec2 settledShape{};  // box size, or the circle's radius in x
    };
    // A contact as queued. The pointers may outlive their colliders, so they are looked up in
    // `colliderIndex` before being followed.
    struct Event {
        Collider2D* a;
        Collider2D* b;
        bool begin;
        bool trigger;
    };

    b2World world{b2Vec2(0, -9.81f)};
    // Records are held by pointer because the indexes and `own` keep raw addresses that must
    // survive the vectors growing.
    std::vector<std::unique_ptr<BodyRec>> bodies;      // the rigid bodies, in the order they joined
    std::vector<std::unique_ptr<BodyRec>> loneBodies;  // the static bodies of lone colliders
    std::vector<std::unique_ptr<ColRec>> colliders;
    std::unordered_map<const Rigidbody2D*, BodyRec*> bodyIndex;
    std::unordered_map<const Collider2D*, ColRec*> colliderIndex;
    // Bit y of matrix[x] set means layers x and y may touch; the constructor sets all bits.
    uint16_t matrix[16];
    std::vector<Event> events;
    std::vector<Event> delivering;  // the notices being sent out this frame
    bool dirty = true;              // something was added, moved or changed since the last step

    Impl() {
        for (auto& m : matrix) m = 0xFFFF;
        world.SetContactListener(this);
    }

    void BeginContact(b2Contact* contact) override { Push(contact, true); }
    void EndContact(b2Contact* contact) override { Push(contact, false); }
    // Runs inside Step, while Box2D forbids changes to its world, and also when a touching fixture
    // or body is destroyed. It therefore queues the pair and calls no game code. The sensor flags
    // are read here because the fixtures may be gone by delivery.
    void Push(b2Contact* contact, bool begin) {
        auto* a = reinterpret_cast<Collider2D*>(contact->GetFixtureA()->GetUserData().pointer);
        auto* b = reinterpret_cast<Collider2D*>(contact->GetFixtureB()->GetUserData().pointer);
        const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        events.push_back({a, b, begin, trigger});
    }

    // Box2D's category has 16 bits, so layers past 15 share the last one: layer 20 is clamped to
    // 15 and gets 1 << 15 = 0x8000.
    static int LayerOf(const Collider2D& c) { return std::clamp(c.gameObject().layer, 0, 15); }
    static uint16_t CategoryOf(int layer) { return static_cast<uint16_t>(1u << layer); }

    // Box2D lets two of these fixtures meet when each one's mask holds the other's category, so
    // the matrix rows of both layers count.
    b2Filter FilterFor(const Collider2D* c) const {
        b2Filter f;
        const int layer = LayerOf(*c);
        f.categoryBits = CategoryOf(layer);
        f.maskBits = matrix[layer];
        return f;
    }

    // Where the collider's shape should be, in the space of the body it belongs to.
    void Desired(const ColRec& r, Rigidbody2D* rb, Vec2& center, Vec2& extent) const {
        const Collider2D& c = *r.c;
        const Vec3 scale = c.transform().lossyScale();
        const Vec2 s{std::fabs(scale.x), std::fabs(scale.y)};
        // Rotation plays no part. With the body at (10, 5), the collider at (11, 5), scale (2, 1)
        // and offset (0.5, 0), the shape's centre is at x = 11 + 0.5 * 2 = 12, which is (2, 0) in
        // body space. A negative scale mirrors the offset but leaves the size positive.
        const Vec3 world = c.transform().position() + Vec3(c.offset.x * scale.x, c.offset.y * scale.y, 0);
        const Vec3 origin = rb ? rb->transform().position() : c.transform().position();
        center = (world - origin).xy();
        if (c.IsBox()) {
            const auto& box = static_cast<const BoxCollider2D&>(c);
            // Half sizes, as SetAsBox expects: size (1, 3) at scale (2, 1) gives (1, 1.5).
            extent = {box.size.x * s.x * 0.5f, box.size.y * s.y * 0.5f};
        } else {
            const auto& circle = static_cast<const CircleCollider2D&>(c);
            // A Box2D circle can't be stretched, so the larger axis scale decides.
            const float r2 = circle.radius * std::max(s.x, s.y);
            extent = {r2, r2};
        }
    }

    // The collider's own shape field: the box's size, or the circle's radius in x.
    static Vec2 ShapeField(const ColRec& r) {
        if (r.box) return static_cast<const BoxCollider2D&>(*r.c).size;
        return {static_cast<const CircleCollider2D&>(*r.c).radius, 0};
    }

    // A Rigidbody2D without a body in this world, such as a disabled one, counts as none, and its
    // colliders are then built as lone ones.
    Rigidbody2D* LiveBodyOf(const Collider2D* c) const {
        Rigidbody2D* rb = c->gameObject().GetComponentInParent<Rigidbody2D>();
        if (!rb) return nullptr;
        auto it = bodyIndex.find(rb);
        return it == bodyIndex.end() ? nullptr : rb;
    }

    // Takes the collider out of Box2D but keeps its record, so it can be built again. A lone body
    // goes with its shape, while a Rigidbody2D's body stays. The lone body's record is marked dead
    // and left for Compact to erase.
    void DropFixture(ColRec& r) {
        dirty = true;
        if (r.fixture && r.body) r.body->DestroyFixture(r.fixture);
        r.fixture = nullptr;
        if (r.own) {
            world.DestroyBody(r.own->body);
            r.own->alive = false;
            died = true;
            r.own = nullptr;
        }
        r.body = nullptr;
        r.rb = nullptr;
    }

    // Throws the old fixture away and makes a new one from the collider's present state. The body
    // is looked up again too, so the same call carries a collider from its lone body to a rigid
    // one or back.
    void Build(ColRec& r) {
        DropFixture(r);
        r.settledAt = 0;
        Rigidbody2D* rb = LiveBodyOf(r.c);
        Vec2 center, extent;
        Desired(r, rb, center, extent);
        r.center = center;
        r.extent = extent;
        r.rb = rb;
        if (rb) {
            r.body = bodyIndex.at(rb)->body;
        } else {
            b2BodyDef def;
            def.type = b2_staticBody;
            const Vec3 p = r.c->transform().position();
            def.position.Set(p.x, p.y);
            auto rec = std::make_unique<BodyRec>();
            rec->body = world.CreateBody(&def);
            r.own = rec.get();
            r.body = rec->body;
            loneBodies.push_back(std::move(rec));
        }
        // Body, centre and extent are already recorded, so for a lone collider BeforeUpdate sees
        // the extent change later and builds the shape then. A box of size 1 at scale 0.0001 has a
        // half size of 0.00005 and ends here.
        if (extent.x < 1e-4f || extent.y < 1e-4f) return;  // shrunk to nothing: no shape for now
        b2FixtureDef fd;
        b2PolygonShape box;
        b2CircleShape circle;
        if (r.c->IsBox()) {
            box.SetAsBox(extent.x, extent.y, b2Vec2(center.x, center.y), 0);
            fd.shape = &box;
        } else {
            circle.m_p.Set(center.x, center.y);
            circle.m_radius = extent.x;
            fd.shape = &circle;
        }
        fd.isSensor = r.c->isTrigger;
        fd.density = 1;
        fd.friction = 0.4f;
        fd.filter = FilterFor(r.c);
        // The way back from fixture to component for Push and the overlap queries.
        fd.userData.pointer = reinterpret_cast<uintptr_t>(r.c);
        r.fixture = r.body->CreateFixture(&fd);
        r.sensor = fd.isSensor;
        r.category = fd.filter.categoryBits;
        r.layerSeen = r.c->gameObject().layer;
        dirty = true;
    }

    bool died = false;  // a record was marked dead since the last Compact

    // Dead records are already out of the indexes and `own`, so erasing them leaves no pointer
    // behind there. BeforeUpdate calls this ahead of its loops, which keeps removals during a
    // frame from shifting the lists.
    void Compact() {
        if (!died) return;
        died = false;
        std::erase_if(bodies, [](const auto& b) { return !b->alive; });
        std::erase_if(loneBodies, [](const auto& b) { return !b->alive; });
        std::erase_if(colliders, [](const auto& c) { return !c->alive; });
    }
};

// --- Rigidbody2D ----------------------------------------------------------------

void Rigidbody2D::SetGravityScale(float scale) {
    // The field is kept even without a world or body; AddBody reads it when the body is made.
    gravityScale_ = scale;
    if (auto* w = Physics2D::World()) w->BodyChanged(this);
}
void Rigidbody2D::SetSimulated(bool value) {
    simulated_ = value;
    if (auto* w = Physics2D::World()) w->BodyChanged(this);
}
Vec2 Rigidbody2D::velocity() const {
    if (auto* w = Physics2D::World()) return w->Velocity(this);
    return pendingVelocity_;
}
void Rigidbody2D::SetVelocity(Vec2 v) {
    // AddBody starts a new body with this value, and velocity() reports it while there is none.
    pendingVelocity_ = v;
    if (auto* w = Physics2D::World()) w->SetVelocity(this, v);
}
void Rigidbody2D::OnEnable() {
    if (auto* w = Physics2D::World()) w->AddBody(this);
}
void Rigidbody2D::OnDisable() {
    if (auto* w = Physics2D::World()) w->RemoveBody(this);
}
// May follow OnDisable; RemoveBody ignores a body it no longer knows.
void Rigidbody2D::OnDestroy() {
    if (auto* w = Physics2D::World()) w->RemoveBody(this);
}

// --- Collider2D -------------------------------------------------------------------

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody2D>(); }
bool Collider2D::OverlapPoint(Vec2 world) const {
    auto* w = Physics2D::World();
    return w && w->OverlapPoint(*this, world);
}
bool Collider2D::IsLive() const {
    auto* w = Physics2D::World();
    return w && w->IsLive(*this);
}
void Collider2D::OnEnable() {
    if (auto* w = Physics2D::World()) w->AddCollider(this);
}
void Collider2D::OnDisable() {
    if (auto* w = Physics2D::World()) w->RemoveCollider(this);
}
void Collider2D::OnDestroy() {
    if (auto* w = Physics2D::World()) w->RemoveCollider(this);
}

GameObject* Collision2D::gameObject() const { return otherCollider ? &otherCollider->gameObject() : nullptr; }

// --- Physics2D (static face) --------------------------------------------------------

std::unique_ptr<Physics2DWorld> Physics2D::Create(GameHost& host) { return std::make_unique<Physics2DWorld>(host); }
// Null when no host is current or the host has no world. Callers here then use a stored or default
// value, return an empty result or do nothing.
Physics2DWorld* Physics2D::World() {
    if (!GameHost::HasCurrent()) return nullptr;
    auto& worlds = Worlds();
    auto it = worlds.find(&GameHost::Current());
    return it == worlds.end() ? nullptr : it->second;
}
Vec2 Physics2D::gravity() { return World() ? World()->gravity() : Vec2{0, -9.81f}; }
void Physics2D::SetGravity(Vec2 g) {
    if (auto* w = World()) w->SetGravity(g);
}
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (auto* w = World()) w->IgnoreLayerCollision(a, b, ignore);
}
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return World() && World()->GetIgnoreLayerCollision(a, b); }
std::vector<Collider2D*> Physics2D::OverlapCollider(const Collider2D& collider, int layerMask, bool includeTriggers) {
    if (auto* w = World()) return w->OverlapCollider(collider, layerMask, includeTriggers);
    return {};
}
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask, bool includeTriggers) {
    if (auto* w = World()) return w->OverlapPointAll(point, layerMask, includeTriggers);
    return {};
}

// --- Physics2DWorld -------------------------------------------------------------------

Physics2DWorld::Physics2DWorld(GameHost& host) : impl_(std::make_unique<Impl>()), host_(host) {
    Worlds()[&host] = this;
    host.AddSystem(this);
    // Components woken before the world existed join it now.
    host.ForEachObject([&](GameObject& o) {
        for (auto* rb : o.GetComponents<Rigidbody2D>())
            if (rb->isActiveAndEnabled()) AddBody(rb);
    });
    // A second pass, after the active bodies are in, lets each collider attach to its body
    // straight away instead of being built alone and moved.
    host.ForEachObject([&](GameObject& o) {
        for (auto* c : o.GetComponents<Collider2D>())
            if (c->isActiveAndEnabled()) AddCollider(c);
    });
}

Physics2DWorld::~Physics2DWorld() {
    host_.RemoveSystem(this);
    auto it = Worlds().find(&host_);
    // A later world for the same host may have taken the entry over; that one must stay.
    if (it != Worlds().end() && it->second == this) Worlds().erase(it);
}

Vec2 Physics2DWorld::gravity() const {
    const b2Vec2 g = impl_->world.GetGravity();
    return {g.x, g.y};
}
void Physics2DWorld::SetGravity(Vec2 g) {
    impl_->world.SetGravity(b2Vec2(g.x, g.y));
    impl_->dirty = true;
}

void Physics2DWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 15 || b < 0 || b > 15) return;
    // Both directions are written because the masks of both fixtures are tested. Ignoring 2 and 5
    // clears bit 5 in row 2 (0xFFFF becomes 0xFFDF) and bit 2 in row 5 (0xFFFF becomes 0xFFFB).
    auto set = [&](int x, int y) {
        if (ignore) impl_->matrix[x] = static_cast<uint16_t>(impl_->matrix[x] & ~(1u << y));
        else impl_->matrix[x] = static_cast<uint16_t>(impl_->matrix[x] | (1u << y));
    };
    set(a, b);
    set(b, a);
    // Existing fixtures carry copies of the mask, so they are given the new one; SetFilterData
    // makes Box2D filter their present contacts again at the next step.
    for (auto& r : impl_->colliders)
        if (r->alive && r->fixture) {
            const b2Filter filter = impl_->FilterFor(r->c);
            r->fixture->SetFilterData(filter);
            r->category = filter.categoryBits;
            r->layerSeen = r->c->gameObject().layer;
        }
    impl_->dirty = true;
}
bool Physics2DWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 15 || b < 0 || b > 15) return false;
    return (impl_->matrix[a] & (1u << b)) == 0;
}

void Physics2DWorld::AddBody(Rigidbody2D* rb) {
    if (impl_->bodyIndex.count(rb)) return;
    b2BodyDef def;
    def.type = rb->bodyType == Rigidbody2D::BodyType::Dynamic     ? b2_dynamicBody
               : rb->bodyType == Rigidbody2D::BodyType::Kinematic ? b2_kinematicBody
                                                                  : b2_staticBody;
    const Vec3 p = rb->transform().position();
    def.position.Set(p.x, p.y);
    // The angle stays 0, which the rest relies on: Desired ignores rotation and the SetTransform
    // calls pass 0.
    def.fixedRotation = true;
    def.gravityScale = rb->gravityScale_;
    def.enabled = rb->simulated_;
    def.linearVelocity.Set(rb->pendingVelocity_.x, rb->pendingVelocity_.y);
    auto rec = std::make_unique<Impl::BodyRec>();
    rec->rb = rb;
    rec->body = impl_->world.CreateBody(&def);
    rec->movable = def.type != b2_staticBody;
    impl_->bodyIndex[rb] = rec.get();
    impl_->dirty = true;
    impl_->bodies.push_back(std::move(rec));
    // Colliders already in the world that belong to this body move onto it.
    for (Collider2D* c : rb->gameObject().GetComponentsInChildren<Collider2D>()) {
        auto it = impl_->colliderIndex.find(c);
        if (it != impl_->colliderIndex.end() && impl_->LiveBodyOf(c) == rb) impl_->Build(*it->second);
    }
}

void Physics2DWorld::RemoveBody(Rigidbody2D* rb) {
    auto it = impl_->bodyIndex.find(rb);
    if (it == impl_->bodyIndex.end()) return;
    Impl::BodyRec* rec = it->second;
    // Unlinked before the rebuilds below, so LiveBodyOf no longer finds this body even while the
    // component is still on its object.
    impl_->bodyIndex.erase(it);
    // Its colliders lose their fixtures with the body; they stand alone from now on.
    std::vector<Impl::ColRec*> moved;
    for (auto& r : impl_->colliders)
        if (r->alive && r->rb == rb) {
            // DestroyBody frees the fixtures too; without these nulls Build would hand a freed one
            // to DestroyFixture.
            r->fixture = nullptr;
            r->body = nullptr;
            r->rb = nullptr;
            moved.push_back(r.get());
        }
    impl_->world.DestroyBody(rec->body);
    rec->alive = false;
    impl_->died = true;
    impl_->dirty = true;
    // A collider that is disabled or destroyed gets no new shape; its record waits for
    // RemoveCollider.
    for (auto* r : moved)
        if (r->c->isActiveAndEnabled() && !r->c->IsDestroyed()) impl_->Build(*r);
}

void Physics2DWorld::AddCollider(Collider2D* c) {
    if (impl_->colliderIndex.count(c)) return;
    auto rec = std::make_unique<Impl::ColRec>();
    rec->c = c;
    rec->box = c->IsBox();
    impl_->colliderIndex[c] = rec.get();
    impl_->Build(*rec);
    impl_->colliders.push_back(std::move(rec));
}

void Physics2DWorld::RemoveCollider(Collider2D* c) {
    auto it = impl_->colliderIndex.find(c);
    if (it == impl_->colliderIndex.end()) return;
    Impl::ColRec* rec = it->second;
    // Erased before the fixture goes: dropping it can queue end notices, and delivery skips pairs
    // whose collider is not in the index.
    impl_->colliderIndex.erase(it);
    impl_->DropFixture(*rec);
    rec->alive = false;
    impl_->died = true;
}

void Physics2DWorld::BodyChanged(Rigidbody2D* rb) {
    auto it = impl_->bodyIndex.find(rb);
    if (it == impl_->bodyIndex.end()) return;
    b2Body* body = it->second->body;
    body->SetGravityScale(rb->gravityScale_);
    if (body->IsEnabled() != rb->simulated_) body->SetEnabled(rb->simulated_);
    // A sleeping body would not react to its new gravity.
    body->SetAwake(true);
    impl_->dirty = true;
}

Vec2 Physics2DWorld::Velocity(const Rigidbody2D* rb) const {
    auto it = impl_->bodyIndex.find(rb);
    if (it == impl_->bodyIndex.end()) return rb->pendingVelocity_;
    const b2Vec2 v = it->second->body->GetLinearVelocity();
    return {v.x, v.y};
}
void Physics2DWorld::SetVelocity(Rigidbody2D* rb, Vec2 v) {
    auto it = impl_->bodyIndex.find(rb);
    if (it != impl_->bodyIndex.end()) {
        it->second->body->SetLinearVelocity(b2Vec2(v.x, v.y));
        it->second->body->SetAwake(true);
        impl_->dirty = true;
    }
}

// Counts the static bodies of lone colliders as well.
int Physics2DWorld::BodyCount() const { return impl_->world.GetBodyCount(); }

void Physics2DWorld::OnObjectRemoved(const GameObject* object) {
    for (auto* rb : object->GetComponents<Rigidbody2D>()) RemoveBody(rb);
    for (auto* c : object->GetComponents<Collider2D>()) RemoveCollider(c);
}

void Physics2DWorld::BeforeUpdate(double dt, double /*unscaledDt*/) {
    Impl& m = *impl_;
    m.Compact();  // records of removed bodies and colliders go once a frame
    // Bodies follow transforms that code has moved. On the way it notes whether a body that
    // can move is awake: nothing below changes that without also marking the world dirty.
    bool awake = false;
    for (auto& b : m.bodies) {
        if (!b->alive) continue;
        const Vec2 p = b->TransformPosition().xy();
        if (b->body->GetType() == b2_dynamicBody) {
            // The comparison is with the last agreed position, so motion from the step itself
            // isn't taken for a move. If `lastWritten` is (3, 0) and the transform stands at (7,
            // 0), other code moved it and the body is placed at (7, 0).
            if (!b->written || !Near(p, b->lastWritten)) {
                b->body->SetTransform(b2Vec2(p.x, p.y), 0);
                m.dirty = true;
                // A moved body stops, but the first placement keeps the velocity AddBody gave it.
                if (b->written) b->body->SetLinearVelocity(b2Vec2(0, 0));
                b->body->SetAwake(true);
                b->lastWritten = p;
                b->written = true;
            }
        } else {
            // For static and kinematic bodies the transform rules; the write-back after the step
            // leaves them out.
            const b2Vec2 q = b->body->GetPosition();
            if (!Near(p, {q.x, q.y})) {
                b->body->SetTransform(b2Vec2(p.x, p.y), 0);
                m.dirty = true;
            }
        }
        // Read after SetAwake above, so a body that was just moved counts.
        if (b->movable && !awake) awake = b->body->IsAwake() && b->body->IsEnabled();
    }
    // Lone colliders follow their objects and their objects' scale (a room shrinking away);
    // a collider on a body keeps the shape it had when it joined the body.
    for (size_t i = 0; i < m.colliders.size(); ++i) {
        Impl::ColRec& r = *m.colliders[i];
        if (!r.alive) continue;
        // The category only needs working out again when the layer it came from changed.
        const bool kindChanged =
            r.fixture && (r.sensor != r.c->isTrigger || (r.c->gameObject().layer != r.layerSeen &&
                                                         r.category != Impl::CategoryOf(Impl::LayerOf(*r.c))));
        // A change from layer 15 to 20 keeps category 0x8000 and does not get here. Rebuilding a
        // touching fixture queues an end notice with the old sensor flag, and the step can then
        // begin the contact anew, so a collider turned into a trigger can report a collision exit
        // followed by a trigger enter.
        if (kindChanged) {
            m.Build(r);
            continue;
        }
        if (!r.own) continue;
        const Transform& t = r.c->gameObject().transform();
        const Vec2 shape = Impl::ShapeField(r);
        if (r.settledAt != 0 && SameBits(r.c->offset, r.settledOffset) && SameBits(shape, r.settledShape) &&
            !t.PlacedSince(r.settledAt))
            continue;
        const Vec2 p = t.position().xy();
        const b2Vec2 q = r.own->body->GetPosition();
        if (!Near(p, {q.x, q.y})) {
            // A move alone keeps the fixture, because its centre is relative to its own body.
            r.own->body->SetTransform(b2Vec2(p.x, p.y), 0);
            m.dirty = true;
        }
        const Vec3 scale = t.lossyScale();
        // Desired's formula for a body that sits at the collider, worked out from values already
        // at hand. The two must agree, or a finished build would look out of place in the next
        // frame and be built again.
        const Vec2 center{r.c->offset.x * scale.x, r.c->offset.y * scale.y};
        Vec2 extent;
        if (r.box) {
            extent = {shape.x * std::fabs(scale.x) * 0.5f, shape.y * std::fabs(scale.y) * 0.5f};
        } else {
            const float rr = shape.x * std::max(std::fabs(scale.x), std::fabs(scale.y));
            extent = {rr, rr};
        }
        if (!Near(center, r.center) || !Near(extent, r.extent)) {
            m.Build(r);
            // Not marked as settled: the next frame's check confirms the new shape first.
            continue;
        }
        r.settledAt = Transform::PlacementClock();
        r.settledOffset = r.c->offset;
        r.settledShape = shape;
    }
    // A world where every body sleeps and nothing changed has nothing to simulate.
    if (dt > 0 && (m.dirty || awake)) {
        // With dt 0 this is skipped and `dirty` stays set, so changes made during a pause are
        // simulated once time moves again. 8 and 3 are Box2D's velocity and position iterations.
        m.world.Step(static_cast<float>(dt), 8, 3);
        m.dirty = false;
    }
    for (auto& b : m.bodies) {
        if (!b->alive || b->body->GetType() != b2_dynamicBody || !b->body->IsEnabled()) continue;
        const b2Vec2 q = b->body->GetPosition();
        const Vec3 old = b->TransformPosition();
        // The old z is carried over because Box2D knows two axes. A resting body causes no new
        // placement.
        if (!Near({q.x, q.y}, old.xy())) b->rb->transform().SetPosition({q.x, q.y, old.z});
        b->lastWritten = {q.x, q.y};
        b->written = true;
    }
    // Contact notices, after the step; colliders that left the world meanwhile are skipped.
    // Handed over to a list kept between frames, so that neither list is allocated anew each frame.
    std::vector<Impl::Event>& events = m.delivering;
    events.clear();
    // Handlers that remove or rebuild colliders queue new events in `m.events`, not in the list
    // being walked; those go out next frame.
    events.swap(m.events);
    for (const auto& e : events) {
        // Each event is told from both sides, with `self` and `other` swapped.
        for (int side = 0; side < 2; ++side) {
            Collider2D* self = side == 0 ? e.a : e.b;
            Collider2D* other = side == 0 ? e.b : e.a;
            if (!m.colliderIndex.count(self) || !m.colliderIndex.count(other)) continue;
            // A hit on a child collider also reaches handlers on the rigid body's object; the
            // pointer test below keeps one object from hearing it twice.
            std::vector<GameObject*> targets{&self->gameObject()};
            if (auto* rb = m.colliderIndex.at(self)->rb)
                if (&rb->gameObject() != targets[0]) targets.push_back(&rb->gameObject());
            for (GameObject* target : targets) {
                for (auto* h : target->GetComponents<IContactHandler>()) {
                    // An earlier handler may have removed either collider, so the check is
                    // repeated before each call.
                    if (!m.colliderIndex.count(self) || !m.colliderIndex.count(other)) break;
                    if (e.trigger) {
                        if (e.begin) h->OnTriggerEnter2D(other);
                        else h->OnTriggerExit2D(other);
                    } else {
                        Collision2D col{self, other};
                        if (e.begin) h->OnCollisionEnter2D(col);
                        else h->OnCollisionExit2D(col);
                    }
                }
            }
        }
    }
}

bool Physics2DWorld::IsLive(const Collider2D& c) const {
    auto it = impl_->colliderIndex.find(&c);
    // False for a collider shrunk to nothing, which has no fixture, and for one on a body that
    // isn't simulated.
    return it != impl_->colliderIndex.end() && it->second->fixture && it->second->body->IsEnabled();
}

bool Physics2DWorld::OverlapPoint(const Collider2D& c, Vec2 point) {
    auto it = impl_->colliderIndex.find(&c);
    if (it == impl_->colliderIndex.end() || !it->second->fixture || !it->second->body->IsEnabled()) return false;
    // Tests against the body's position in Box2D; a transform moved since the last BeforeUpdate
    // isn't seen yet.
    return it->second->fixture->TestPoint(b2Vec2(point.x, point.y));
}

namespace {
struct Collect : public b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        // True asks Box2D to go on; false would end the query at the first hit.
        return true;
    }
};
}  // namespace

std::vector<Collider2D*> Physics2DWorld::OverlapCollider(const Collider2D& collider, int layerMask,
                                                         bool includeTriggers) {
    std::vector<Collider2D*> out;
    auto it = impl_->colliderIndex.find(&collider);
    // A disabled body has no boxes in Box2D's broad phase, so GetAABB must not be asked for one.
    if (it == impl_->colliderIndex.end() || !it->second->fixture || !it->second->body->IsEnabled()) return out;
    b2Fixture* self = it->second->fixture;
    Collect q;
    // The tree works with boxes enlarged by a margin, so these are candidates; b2TestOverlap below
    // decides on the true shapes.
    impl_->world.QueryAABB(&q, self->GetAABB(0));
    for (b2Fixture* f : q.found) {
        if (f == self) continue;
        auto* other = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        if (!other || other == &collider) continue;
        if (!includeTriggers && f->IsSensor()) continue;
        const int layer = other->gameObject().layer;
        // Uses the object's own layer, not the category clamped to 15: mask 40 (binary 101000)
        // accepts layers 3 and 5.
        if (layer < 0 || layer > 31 || (layerMask & (1 << layer)) == 0) continue;
        if (!b2TestOverlap(self->GetShape(), 0, f->GetShape(), 0, self->GetBody()->GetTransform(),
                           f->GetBody()->GetTransform()))
            continue;
        if (std::find(out.begin(), out.end(), other) == out.end()) out.push_back(other);
    }
    return out;
}

std::vector<Collider2D*> Physics2DWorld::OverlapPointAll(Vec2 point, int layerMask, bool includeTriggers) {
    std::vector<Collider2D*> out;
    Collect q;
    b2AABB box;
    // A box 0.002 wide around the point finds the candidates; TestPoint then settles each one on
    // its true shape.
    box.lowerBound.Set(point.x - 1e-3f, point.y - 1e-3f);
    box.upperBound.Set(point.x + 1e-3f, point.y + 1e-3f);
    impl_->world.QueryAABB(&q, box);
    for (b2Fixture* f : q.found) {
        auto* other = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        if (!other) continue;
        if (!includeTriggers && f->IsSensor()) continue;
        const int layer = other->gameObject().layer;
        if (layer < 0 || layer > 31 || (layerMask & (1 << layer)) == 0) continue;
        if (!f->TestPoint(b2Vec2(point.x, point.y))) continue;
        if (std::find(out.begin(), out.end(), other) == out.end()) out.push_back(other);
    }
    return out;
}

}  // namespace vd

#include "tools/CurveRules.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/JsonText.h"

namespace {

std::string Fixed(double v, int digits = 1) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(digits) << v;
    return s.str();
}

std::string Level(int n) { return "Level" + std::to_string(n); }

}  // namespace

vd::Result<CurveRules> CurveRules::Read(const std::string& path) {
    auto text = vd::JsonText::ReadFile(path);
    if (!text) return vd::Fail(text.error());
    return Parse(*text, path);
}

vd::Result<CurveRules> CurveRules::Parse(const std::string& text, const std::string& source) {
    auto parsed = vd::JsonText::Parse(text);
    if (!parsed) return vd::Fail(source + ": " + parsed.error());
    const nlohmann::json& j = *parsed;
    if (!j.is_object()) return vd::Fail(source + ": the rules must be an object");
    CurveRules r;
    auto fail = [&](const std::string& key, const std::string& what) {
        return vd::Fail(source + ": " + key + ": " + what);
    };
    for (const auto& item : j.items()) {
        // Named, not bound: the web build's compiler cannot capture structured bindings in lambdas.
        const std::string& key = item.key();
        const nlohmann::json& v = item.value();
        auto whole = [&](int& out, int lo, int hi) -> vd::Status {
            auto n = vd::JsonText::Integer(v, lo, hi);
            if (!n) return fail(key, "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
            out = static_cast<int>(*n);
            return vd::Ok();
        };
        auto share = [&](double& out) -> vd::Status {
            auto n = vd::JsonText::Number(v, 0, 1);
            if (!n) return fail(key, "must be a number from 0 to 1");
            out = *n;
            return vd::Ok();
        };
        auto flag = [&](bool& out) -> vd::Status {
            if (!v.is_boolean()) return fail(key, "must be true or false");
            out = v.get<bool>();
            return vd::Ok();
        };
        vd::Status s;
        if (key == "worlds") {
            if (!v.is_array()) return fail(key, "must be a list of level numbers");
            for (const auto& w : v) {
                auto n = vd::JsonText::Integer(w, 1, 100000);
                if (!n || (!r.worlds.empty() && *n <= r.worlds.back()))
                    return fail(key, "must list rising level numbers from 1");
                r.worlds.push_back(static_cast<int>(*n));
            }
        } else if (key == "loseOrdersFrom") s = whole(r.loseOrdersFrom, 0, 100000);
        else if (key == "maxWinningShare") s = share(r.maxWinningShare);
        else if (key == "maxRisesInARow") s = whole(r.maxRisesInARow, 0, 1000);
        else if (key == "showpieceEvery") s = whole(r.showpieceEvery, 0, 1000);
        else if (key == "showpieceFrom") s = whole(r.showpieceFrom, 0, 100000);
        else if (key == "breatherAfterShowpiece") s = share(r.breatherAfterShowpiece);
        else if (key == "ideaPerLevel") s = flag(r.ideaPerLevel);
        else if (key == "worldsRise") s = flag(r.worldsRise);
        else if (key != "comment")
            return fail(key,
                        "unknown rule (known: worlds, loseOrdersFrom, maxWinningShare, maxRisesInARow, "
                        "showpieceEvery, showpieceFrom, breatherAfterShowpiece, ideaPerLevel, worldsRise)");
        if (!s) return vd::Fail(s.error());
    }
    return r;
}

std::vector<std::string> CurveRules::Check(const std::vector<Point>& curve) const {
    std::vector<std::string> faults;
    std::map<int, const Point*> at;
    for (const auto& p : curve) at[p.number] = &p;
    auto find = [&](int n) -> const Point* {
        auto it = at.find(n);
        return it == at.end() ? nullptr : it->second;
    };
    int rises = 0;
    for (size_t i = 0; i < curve.size(); ++i) {
        const Point& p = curve[i];
        if (loseOrdersFrom > 0 && p.number >= loseOrdersFrom && p.tried > 0 &&
            static_cast<double>(p.wins) / p.tried > maxWinningShare)
            faults.push_back(Level(p.number) + ": " + std::to_string(p.wins) + " of " + std::to_string(p.tried) +
                             " orders win, more than " + Fixed(maxWinningShare * 100, 0) + "% (from " +
                             Level(loseOrdersFrom) + " on)");
        const Point* before = i > 0 && curve[i - 1].number == p.number - 1 ? &curve[i - 1] : nullptr;
        rises = before && p.score > before->score ? rises + 1 : 0;
        if (maxRisesInARow > 0 && rises == maxRisesInARow + 1)
            faults.push_back(Level(p.number) + ": " + std::to_string(rises) +
                             " levels in a row each harder than the one before; a breather is due after " +
                             std::to_string(maxRisesInARow));
        if (ideaPerLevel) {
            if (p.idea.empty()) faults.push_back(Level(p.number) + ": names no idea");
            else if (before && before->idea == p.idea)
                faults.push_back(Level(p.number) + ": the same idea as the level before (\"" + p.idea + "\")");
        }
    }
    if (showpieceEvery > 0)
        for (const auto& p : curve) {
            if (p.number < std::max(showpieceFrom, 1) || p.number % showpieceEvery != 0) continue;
            for (int n = p.number - showpieceEvery + 1; n < p.number; ++n)
                if (const Point* q = find(n); q && q->score > p.score)
                    faults.push_back(Level(p.number) + " is a showpiece but scores " + Fixed(p.score) + ", below " +
                                     Level(n) + " (" + Fixed(q->score) + ")");
            if (const Point* next = find(p.number + 1); next && next->score > breatherAfterShowpiece * p.score)
                faults.push_back(Level(p.number + 1) + ": the level after a showpiece scores " + Fixed(next->score) +
                                 ", above " + Fixed(breatherAfterShowpiece * 100, 0) + "% of " + Level(p.number) +
                                 "'s " + Fixed(p.score));
        }
    if (worldsRise && worlds.size() > 1) {
        double previous = -1;
        int previousStart = 0;
        for (size_t w = 0; w < worlds.size(); ++w) {
            const int from = worlds[w], to = w + 1 < worlds.size() ? worlds[w + 1] : 1 << 30;
            double sum = 0;
            int n = 0;
            for (const auto& p : curve)
                if (p.number >= from && p.number < to) sum += p.score, ++n;
            if (n == 0) break;
            const double mean = sum / n;
            if (previous >= 0 && mean <= previous)
                faults.push_back("the world from " + Level(from) + " scores " + Fixed(mean) +
                                 " on average, not above the world from " + Level(previousStart) + " (" +
                                 Fixed(previous) + ")");
            previous = mean;
            previousStart = from;
        }
    }
    return faults;
}

// Collision tests: SPR_COLLISION and SPW_COLLISION over a grid of points
// that covers each placed sprite and a one-pixel margin around it, for
// every line coding and colour source in every mode (two-kind one-level
// banks, direct 32-bit colours and half-shade two-level banks always
// miss), with refused indices and groups, and each call on the other kind
// of bank.
#include <limits>

#include "draw_harness.h"
#include "scenario_grid.h"

namespace conformance {

namespace {

constexpr std::uint32_t kPlacements = 4;

struct Box {
    std::int64_t left, top, width, height;
};

// Grid points fit in the 32-bit point coordinates.
bool fits(const Box& b) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    return b.left - 1 >= kMin && b.top - 1 >= kMin && b.left + b.width <= kMax &&
           b.top + b.height <= kMax;
}

// Every point of the box and its margin, row by row; the point itself must
// come back unchanged.
template <class Test>
void test_grid(Digest& d, const Box& b, const Test& test) {
    for (std::int64_t y = b.top - 1; y <= b.top + b.height; ++y) {
        for (std::int64_t x = b.left - 1; x <= b.left + b.width; ++x) {
            std::int32_t point[2] = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
            d.add_i32(test(point));
            d.add_i32(point[0]);
            d.add_i32(point[1]);
        }
    }
}

void test_sprites(const Api& api, Digest& d, Random& r, const TestBank& bank) {
    for (const SpriteCall& c : sprite_calls(r, bank, Sizing::kNatural, kPlacements)) {
        const auto hit = [&api, &bank, &c](const std::int32_t* point) {
            return api.SPR_COLLISION(bank.data(), point, c.x, c.y, c.index);
        };
        Box box{c.x, c.y, 2, 2};  // an empty slot or a refused index
        if (c.index < bank.slots.size() && bank.slots[c.index]) {
            const Sprite& s = *bank.slots[c.index];
            const Corner at = placed_corner(bank, c);
            box = {at.x, at.y, s.width, s.height};
        }
        if (fits(box)) test_grid(d, box, hit);
    }
    bank.add_to(d);
}

void test_elements(const Api& api, Digest& d, const TestBank& bank) {
    for (std::uint32_t g = 0; g <= bank.count(); ++g) {
        const std::size_t elements = g < bank.count() ? bank.groups[g].size() : 1;
        for (std::uint32_t e = 0; e < elements; ++e) {
            Box box{0, 0, 2, 2};  // an empty element or a refused group
            if (g < bank.count() && bank.groups[g][e]) {
                const Sprite& s = *bank.groups[g][e];
                box = {-s.hot_x, -s.hot_y, s.width, s.height};
            }
            test_grid(d, box, [&api, &bank, g, e](const std::int32_t* point) {
                return api.SPW_COLLISION(bank.data(), point, g, e);
            });
        }
    }
    bank.add_to(d);
}

void test_one_level(const Api& api, Digest& d, Random& r, const BankKind& kind, int) {
    for (const IndexForm form : {IndexForm::kOneLevel, IndexForm::kDefaultPositions}) {
        test_sprites(api, d, r, random_bank(r, kind, form));
    }
    // A two-level bank, also with an empty group entry: refused.
    TestBank two_level = random_bank(r, kind, IndexForm::kTwoLevel);
    two_level.clear_entry(two_level.count() - 1);
    for (std::uint32_t i = 0; i <= two_level.count(); ++i) {
        test_grid(d, {10, 8, 3, 3}, [&](const std::int32_t* point) {
            return api.SPR_COLLISION(two_level.data(), point, 10, 8, i);
        });
    }
    two_level.add_to(d);
}

void test_two_level(const Api& api, Digest& d, Random& r, const BankKind& kind, int) {
    for (int n = 0; n < 3; ++n) test_elements(api, d, random_bank(r, kind, IndexForm::kTwoLevel));
    // A one-level bank: refused before any element is looked up.
    const TestBank one_level = random_bank(r, kind, IndexForm::kOneLevel);
    test_grid(d, {0, 0, 3, 3}, [&](const std::int32_t* point) {
        return api.SPW_COLLISION(one_level.data(), point, 0, 0);
    });
    one_level.add_to(d);
}

void add_collision_scenarios(ScenarioList& list) {
    add_per_kind_and_mode(list, "SPR_COLLISION", {Export::SPR_COLLISION}, test_one_level);
    add_per_kind_and_mode(list, "SPW_COLLISION", {Export::SPW_COLLISION}, test_two_level);
}

const ScenarioFamily kCollision(add_collision_scenarios);

}  // namespace

}  // namespace conformance

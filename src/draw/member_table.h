// Dispatch tables built at compile time from a family's member list and its
// selection rule. A rule maps bank flags to a slot (Rule::slot, Rule::kSlots);
// each member sits at the slot its own flag words select, every other slot
// holds the null routine.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "draw/routines.h"

namespace sprdll::draw {

template <class Routine>
struct RoutineOf;

template <class... Args>
struct RoutineOf<DrawRoutine<Args...>> {
    template <class Member>
    static constexpr DrawRoutine<Args...> of() {
        return &Member::template draw<Args...>;
    }
    static constexpr DrawRoutine<Args...> null() { return &NullRoutine<Args...>; }
};

template <class Rule, class Routine, class... Members>
constexpr std::array<Routine, Rule::kSlots> make_member_table() {
    static_assert(((Rule::slot(Members::kFlags) < Rule::kSlots - Rule::kReservedSlots) && ...),
                  "every member's own flags select a slot of the family");
    std::array<Routine, Rule::kSlots> table{};
    for (auto& entry : table) entry = RoutineOf<Routine>::null();
    ((table[Rule::slot(Members::kFlags)] = RoutineOf<Routine>::template of<Members>()), ...);
    return table;
}

// How many slots of a table hold a member.
template <class Table>
constexpr std::size_t members_in(const Table& table) {
    std::size_t n = 0;
    for (const auto& entry : table) {
        if (entry != RoutineOf<typename Table::value_type>::null()) ++n;
    }
    return n;
}

}  // namespace sprdll::draw

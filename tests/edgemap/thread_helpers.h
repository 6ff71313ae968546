#pragma once
// Runs a call on a thread of its own and hands back its result, for checks that depend on which
// thread asks.
#include <future>
#include <utility>

template <class Call>
auto OnOtherThread(Call&& call) {
    return std::async(std::launch::async, std::forward<Call>(call)).get();
}

#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

class ListExtend {
  public:
    // In place: each position swaps with a uniformly drawn position at or before it.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& arr) {
        for (std::size_t from = 0; from < arr.size(); ++from) {
            const int to = eng::Random::Range(0, static_cast<int>(from) + 1);
            Swap(arr, from, static_cast<std::size_t>(to));
        }
        return arr;
    }

    template <class T>
    static void Swap(std::vector<T>& arr, std::size_t from, std::size_t to) {
        std::swap(arr[from], arr[to]);
    }
};

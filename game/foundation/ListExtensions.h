#pragma once

#include <random>
#include <vector>

#include "engine/core/Random.h"

class ListExtensions {
  public:
    // A new list of the elements in random order; `inputList` is left empty. Each call draws
    // from a generator of its own (forked from the engine's random source, so seeded runs repeat).
    template <class T>
    static std::vector<T> ShuffleList(std::vector<T>& inputList) {
        std::mt19937 gen = eng::Random::Fork();
        std::vector<T> out;
        out.reserve(inputList.size());
        while (!inputList.empty()) {
            std::uniform_int_distribution<std::size_t> pick(0, inputList.size() - 1);
            const std::size_t i = pick(gen);
            out.push_back(std::move(inputList[i]));
            inputList.erase(inputList.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return out;
    }
};

#pragma once

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Node.h"

// The node at `path` under `root`, or null with an error naming the path and `owner` (the
// template url): a template that lacks a child the code looks up is the content's fault.
inline eng::Node* FindChild(eng::Node& root, std::string_view path, std::string_view owner) {
    eng::Node* node = root.Find(path);
    if (!node) eng::Log::Error(std::string(owner) + ": no node at " + std::string(path));
    return node;
}

// The T on the node at `path` under `root`, or null with an error as FindChild.
template <class T>
T* FindWidget(eng::Node& root, std::string_view path, std::string_view owner) {
    eng::Node* node = FindChild(root, path, owner);
    T* widget = node ? node->GetComponent<T>() : nullptr;
    if (node && !widget)
        eng::Log::Error(std::string(owner) + ": the node at " + std::string(path) +
                        " lacks its widget");
    return widget;
}

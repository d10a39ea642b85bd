#pragma once

namespace eng {
class Node;
}

// A look-alike of `source` made as the last child of `parent`: the same rect, active flags,
// pictures and labels, recursively, with none of its behaviours (no buttons, no handlers). It
// is placed over `source` on screen: the same world position and the same on-screen size, even
// when `source` sits under scaled parents. The copy belongs to `parent`.
eng::Node& CopyLook(const eng::Node& source, eng::Node& parent);

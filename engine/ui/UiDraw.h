#pragma once

namespace eng {

class DrawList;
class World;

// Appends every active graphic of every canvas to `list`, in draw order: canvases by sort
// order, then nodes depth first, a node's own graphics before its children, later siblings on
// top. Subtrees whose groups fade them out completely are skipped.
void DrawCanvases(World& world, DrawList& list);

}  // namespace eng

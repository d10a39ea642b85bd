/*
 * Checks the node tree: lookup by path and by component type, sibling order, reparenting and
 * destruction. Destruction has two stages, and several tests depend on it: Destroy empties handles
 * and hides the object from lookups at once, while the memory and OnDestroy wait for the frame
 * that RunFrames runs. References taken before Destroy therefore stay usable until that frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/WorldFixture.h"

namespace {

class NodeTest : public test::WorldTest {
  protected:
    std::vector<std::string> journal;
};

TEST_F(NodeTest, FindFollowsChildPaths) {
    eng::Node& root = world().CreateNode("Canvas");
    eng::Node& a = root.AddChild("a");
    eng::Node& b = a.AddChild("b");
    b.AddChild("c").SetActive(false);
    struct Case {
        const char* path;
        const eng::Node* expected;
    };
    // An empty path, an empty segment and a step past a leaf give null. The inactive "c" is still
    // found from its ancestor, though the world's own Find skips it.
    const Case cases[] = {
        {"a", &a},        {"a/b", &b},   {"a/b/c", b.GetChild(0)}, {"a/x", nullptr},
        {"x/b", nullptr}, {"", nullptr}, {"a//b", nullptr},        {"a/b/c/d", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(root.Find(c.path), c.expected) << c.path;
    EXPECT_EQ(world().Find("Canvas/a/b"), &b);
    EXPECT_EQ(world().Find("Canvas/a/b/c"), nullptr) << "inactive objects are not found by path";
}

TEST_F(NodeTest, SiblingMovesClampToTheEnds) {
    eng::Node& p = world().CreateNode("p");
    eng::Node& a = p.AddChild("a");
    eng::Node& b = p.AddChild("b");
    eng::Node& c = p.AddChild("c");
    // The order goes from a, b, c to b, c, a.
    a.SetAsLastSibling();
    EXPECT_EQ(p.GetChild(0), &b);
    EXPECT_EQ(p.GetChild(2), &a);
    // Index 99 is clamped to 2, giving b, a, c; then -5 is clamped to 0, giving c, b, a, which
    // leaves b in the middle.
    c.SetSiblingIndex(99);
    EXPECT_EQ(c.GetSiblingIndex(), 2);
    c.SetSiblingIndex(-5);
    EXPECT_EQ(c.GetSiblingIndex(), 0);
    EXPECT_EQ(p.GetChild(1), &b);
}

TEST_F(NodeTest, SetParentRefusesCyclesAndMovesActivity) {
    eng::Node& a = world().CreateNode("a");
    eng::Node& b = a.AddChild("b");
    eng::Node& other = world().CreateNode("other");
    other.SetActive(false);
    // Here b is a child of a, so accepting the call would close a loop in the tree.
    EXPECT_FALSE(a.SetParent(&b));
    EXPECT_TRUE(b.SetParent(&other));
    EXPECT_EQ(b.parent(), &other);
    // Nobody switched b off; it is inactive because its new parent is.
    EXPECT_FALSE(b.activeInHierarchy());
    EXPECT_EQ(a.ChildCount(), 0u);
}

TEST_F(NodeTest, DestroyEmptiesHandlesAtOnceAndFreesAtEndOfFrame) {
    eng::Node& parent = world().CreateNode("parent");
    eng::Node& child = parent.AddChild("child");
    auto& rec = child.AddComponent<test::Recorder>(journal, "c");
    eng::Handle<eng::Node> hp(parent), hc(child);
    eng::Handle<test::Recorder> hr(rec);

    eng::Destroy(parent);
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hr);
    EXPECT_EQ(world().Find("parent"), nullptr);
    EXPECT_EQ(world().Root().Find("parent"), nullptr);
    // Only OnDisable has been written last at this point; OnDestroy follows with the frame below,
    // and once even though Destroy was called twice.
    EXPECT_EQ(journal.back(), "c:OnDisable");
    EXPECT_EQ(world().Root().ChildCount(), 1u) << "still held until the end of the frame";
    eng::Destroy(parent);  // twice is harmless

    RunFrames(1);
    EXPECT_EQ(world().Root().ChildCount(), 0u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c:OnDestroy"), 1);
}

TEST_F(NodeTest, DestroyInsideOnDestroyIsFreedToo) {
    struct Chain : eng::Behaviour {
        eng::Handle<eng::Node> next;
        void OnDestroy() override {
            // This runs while the frame is already freeing "a", so "b" joins the work late and
            // must still be gone when that one frame ends. The handle test skips a node that is
            // already destroyed.
            if (next) eng::Destroy(*next);
        }
    };
    eng::Node& a = world().CreateNode("a");
    eng::Node& b = world().CreateNode("b");
    a.AddComponent<Chain>().next = &b;
    eng::Destroy(a);
    RunFrames(1);
    EXPECT_EQ(world().Root().ChildCount(), 0u);
}

TEST_F(NodeTest, ComponentsAreFoundByType) {
    eng::Node& a = world().CreateNode("a");
    eng::Node& b = a.AddChild("b");
    auto& r = b.AddComponent<test::Recorder>(journal, "r");
    EXPECT_EQ(a.GetComponent<test::Recorder>(), nullptr);
    EXPECT_EQ(a.GetComponentInChildren<test::Recorder>(), &r);
    b.SetActive(false);
    EXPECT_EQ(a.GetComponentInChildren<test::Recorder>(), nullptr);
    // Passing true makes the search include inactive nodes, which it skips by default.
    EXPECT_EQ(a.GetComponentInChildren<test::Recorder>(true), &r);
    eng::Destroy(r);
    EXPECT_EQ(b.GetComponent<test::Recorder>(), nullptr);
    RunFrames(1);
    EXPECT_TRUE(b.components().empty());
}

}  // namespace

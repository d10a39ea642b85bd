/*
 * Checks how JSON templates are parsed and copied into live node trees. The fixture registers
 * component factories in the shared registry, Parse yields a template or null, and Instantiate
 * builds a copy below a holder node by calling those factories. Probe components note what was
 * there when they were built and when they woke, which lets a test check the order of the steps
 * afterwards. Faults are checked through the log, since a bad component is skipped while a bad
 * template is refused as a whole.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetFactory.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "tests/support/WorldFixture.h"

namespace {

// The span only points into the text, so the text has to outlive its use.
std::span<const std::uint8_t> Span(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Records what it saw when built and when woken, so tests can check the order of both.
struct Probe : eng::Behaviour {
    std::string label;
    bool siblingExistedWhenBuilt = false;
    bool awokeWithWholeTree = false;
    // Reads the parent without a check, so a Probe must sit on a node that has one; a template's
    // root has the holder. Finding a Probe on Footer from Header shows that components later in
    // the tree already exist.
    void Awake() override {
        eng::Node* footer = node().parent()->Find("Footer");
        awokeWithWholeTree = footer && footer->GetComponent<Probe>();
    }
};

// Header stands before Footer, so whatever Header's probes see of Footer tells about order. The
// unregistered "Sparkle" sits between two probes, and "Throws" comes before Footer's probe, to
// show that building goes on after each fault.
constexpr std::string_view kPanel = R"({
  "name": "Panel",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "children": [
    {"name": "Header", "active": true,
     "rect": {"pivot": [0, 1], "anchoredPosition": [10, -20], "sizeDelta": [300, 80], "z": 2,
              "localScale": [2, 3], "localEulerAngles": [0, 0, 45]},
     "components": [{"type": "Probe", "label": "title"}, {"type": "Sparkle"},
                    {"type": "Probe", "label": "second"}],
     "children": [{"name": "Icon", "active": false}]},
    {"name": "Footer", "components": [{"type": "Throws"}, {"type": "Probe"}]}
  ]
})";

class TemplateTest : public test::WorldTest {
  protected:
    TemplateTest() {
        auto& registry = eng::ComponentRegistry::Instance();
        // Looks for Footer while the component is being built, which can only succeed if nodes are
        // created before factories run.
        registry.Register(
            "Probe", [](eng::Node& node, const nlohmann::json& props, const eng::AssetLookup&) {
                auto& probe = node.AddComponent<Probe>();
                probe.label = props.value("label", "");
                probe.siblingExistedWhenBuilt = node.parent()->Find("Footer") != nullptr;
            });
        // Stands for a factory that fails; the exception must end up in the log and not leave
        // Instantiate.
        registry.Register("Throws", [](eng::Node&, const nlohmann::json&, const eng::AssetLookup&) {
            throw std::runtime_error("factory failed");
        });
    }

    // The url is fixed because the tests look for it in the logged messages.
    std::shared_ptr<eng::Template> Parse(std::string_view json) {
        return eng::Template::Parse("Assets/Templates/Panel.json", Span(json));
    }

    eng::NoAssets assets;
};

TEST_F(TemplateTest, InstantiatesTheTreeWithRectsAndComponents) {
    auto tmpl = Parse(kPanel);
    ASSERT_TRUE(tmpl);
    auto& holder = world().CreateNode("Canvas");
    eng::Node& root = tmpl->Instantiate(holder, assets);

    EXPECT_EQ(root.name(), "Panel");
    EXPECT_EQ(root.parent(), &holder);
    EXPECT_EQ(root.rect().anchorMax, (eng::Vec2{1, 1}));
    eng::Node* header = root.Find("Header");
    ASSERT_TRUE(header);
    const auto& r = header->rect();
    EXPECT_EQ(r.pivot, (eng::Vec2{0, 1}));
    EXPECT_EQ(r.anchoredPosition, (eng::Vec2{10, -20}));
    EXPECT_EQ(r.sizeDelta, (eng::Vec2{300, 80}));
    EXPECT_EQ(r.z, 2);
    // The template gives only two numbers, [2, 3], and the third scale becomes 1.
    EXPECT_EQ(r.localScale, (eng::Vec3{2, 3, 1}));
    EXPECT_EQ(r.localEulerAngles, (eng::Vec3{0, 0, 45}));
    ASSERT_TRUE(root.Find("Header/Icon"));
    EXPECT_FALSE(root.Find("Header/Icon")->activeSelf());
    EXPECT_TRUE(root.activeInHierarchy());

    // Two probes in their written order: the unknown component between them was dropped without
    // disturbing its neighbours.
    const auto probes = header->GetComponents<Probe>();
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0]->label, "title");
    EXPECT_EQ(probes[1]->label, "second");
    // Factories see the whole tree, and behaviours wake only once every component is built.
    EXPECT_TRUE(probes[0]->siblingExistedWhenBuilt);
    // This also proves that Footer's probe was built although the component before it threw.
    EXPECT_TRUE(probes[0]->awokeWithWholeTree);

    EXPECT_TRUE(
        Logged("template Assets/Templates/Panel.json: node Panel/Header: unknown "
               "component type \"Sparkle\" skipped",
               eng::LogLevel::Error));
    EXPECT_TRUE(Logged("factory failed", eng::LogLevel::Error));
    EXPECT_TRUE(Logged("node Panel/Footer: component Throws", eng::LogLevel::Error));
}

// Changes the first copy before making the second, so anything written back into the template
// would show up in the second.
TEST_F(TemplateTest, EveryInstanceIsAnIndependentCopy) {
    auto tmpl = Parse(R"({"name": "Item", "active": false, "children": [{"name": "Label"}]})");
    ASSERT_TRUE(tmpl);
    auto& holder = world().CreateNode("List");
    eng::Node& first = tmpl->Instantiate(holder, assets);
    first.Find("Label")->SetName("Changed");
    first.rect().sizeDelta = {1, 1};
    eng::Node& second = tmpl->Instantiate(holder, assets);
    EXPECT_NE(&first, &second);
    EXPECT_TRUE(second.Find("Label"));
    // The template has no rect, so this is the default size and not the {1, 1} set on the first
    // copy.
    EXPECT_EQ(second.rect().sizeDelta, (eng::Vec2{100, 100}));
    EXPECT_FALSE(second.activeSelf());
    EXPECT_EQ(holder.ChildCount(), 2u);
}

TEST_F(TemplateTest, BadTemplatesAreRefusedWholeNamingTheUrlAndTheFault) {
    // Wrapping the leaf kMaxDepth times gives kMaxDepth + 1 nested nodes, one level more than is
    // allowed.
    std::string deep = R"({"name": "leaf"})";
    for (int i = 0; i < eng::Template::kMaxDepth; ++i) {
        deep = R"({"name": "n", "children": [)" + deep + "]}";
    }

    // The expected texts also fix how a fault is located: "(root)" while the root has no usable
    // name, the name path once there is one, and an index such as "P/children[1]" for a child
    // without a name.
    const struct {
        std::string json;
        const char* error;
    } cases[] = {
        {"", "parse error"},
        {R"({"name": "Panel", "children": [{"name": "A")", "parse error"},
        {"\x89PNG\r\n\x1a\n garbage", "parse error"},
        {"[1, 2]", "(root): a node must be a JSON object"},
        {R"({"name": 5})", "(root): \"name\" must be text"},
        {R"({"name": "P", "active": "yes"})", "P: \"active\" must be true or false"},
        {R"({"name": "P", "rect": {"sizeDelta": [1]}})", "\"rect.sizeDelta\" must be [x, y]"},
        {R"({"name": "P", "rect": {"localScale": [1, 2, 3, 4]}})", "\"rect.localScale\" must be"},
        {R"({"name": "P", "rect": {"z": "far"}})", "\"rect.z\" must be a number"},
        {R"({"name": "P", "rect": []})", "\"rect\" must be an object"},
        {R"({"name": "P", "components": {}})", "\"components\" must be an array"},
        {R"({"name": "P", "components": [{"label": "x"}]})", "P component 0: \"type\" must be"},
        {R"({"name": "P", "children": [{"name": "A"}, {"active": true}]})",
         "P/children[1]: \"name\" must be text"},
        {R"({"name": "P", "children": {}})", "\"children\" must be an array"},
        {deep, "nested deeper than 64"},
    };
    for (const auto& c : cases) {
        log().Clear();
        EXPECT_EQ(Parse(c.json), nullptr) << c.json;
        EXPECT_TRUE(Logged("Assets/Templates/Panel.json: bad template", eng::LogLevel::Error))
            << c.json;
        EXPECT_TRUE(Logged(c.error, eng::LogLevel::Error)) << c.json;
    }

    // Unknown keys are milder than wrong types: the template still parses, and each such key is
    // warned about with its path, as in "rect.size".
    log().Clear();
    EXPECT_TRUE(Parse(R"({"name": "P", "colour": "red", "rect": {"size": [1, 2]}})"));
    EXPECT_TRUE(Logged("P: unknown key \"colour\" ignored", eng::LogLevel::Warning));
    EXPECT_TRUE(Logged("P: unknown key \"rect.size\" ignored", eng::LogLevel::Warning));
}

TEST_F(TemplateTest, BindStepsRunOnceEveryComponentOfTheCopyIsBuilt) {
    auto& registry = eng::ComponentRegistry::Instance();
    // Each Linked probe binds to the probe of the node its "to" path names, which in the tree
    // order may be built after it (its own child, a later sibling's child).
    int binds = 0;
    // Throws before adding the probe, so a failed build leaves no component behind on the node.
    const auto build = [](eng::Node& node, const nlohmann::json& props, const eng::AssetLookup&) {
        if (props.value("fail", false)) throw std::runtime_error("linked failed");
        node.AddComponent<Probe>().label = "linked";
    };
    // The third argument is the bind step, which receives the same node and properties as the
    // factory. It stores its finding in siblingExistedWhenBuilt, which here means that the
    // target's probe was there at bind time.
    registry.Register("Linked", build, [&binds](eng::Node& node, const nlohmann::json& props) {
        // Counted before the throw below, so a bind that fails is still included.
        ++binds;
        if (props.value("throwOnBind", false)) throw std::runtime_error("bind failed");
        eng::Node* to = node.Find(props.value("to", ""));
        node.GetComponent<Probe>()->siblingExistedWhenBuilt = to && to->GetComponent<Probe>();
    });
    auto tmpl = Parse(R"({"name": "Panel", "components": [{"type": "Linked", "to": "A/Leaf"}],
      "children": [
        {"name": "A", "children": [{"name": "Leaf", "components": [{"type": "Probe"}]}]},
        {"name": "B", "components": [{"type": "Linked", "fail": true},
                                     {"type": "Linked", "throwOnBind": true}]}]})");
    ASSERT_TRUE(tmpl);
    eng::Node& root = tmpl->Instantiate(world().CreateNode("Canvas"), assets);
    // Leaf lies below the root and is built after it, so this can only hold if binding waits until
    // the whole copy is built.
    EXPECT_TRUE(root.GetComponent<Probe>()->siblingExistedWhenBuilt)
        << "the root bound its grandchild's component";
    // Of the three Linked components, the root's and B's second one reach their bind step, while
    // B's first failed in its factory.
    EXPECT_EQ(binds, 2) << "no bind step for the component whose factory failed";
    EXPECT_TRUE(Logged("node Panel/B: component Linked (binding)", eng::LogLevel::Error));
    // A failed bind does not take back the component, so B keeps the one probe its second Linked
    // added.
    EXPECT_EQ(root.Find("B")->GetComponents<Probe>().size(), 1u) << "the rest is built";
}

}  // namespace

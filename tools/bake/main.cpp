// bake: turns the recipes in content/ into the packaged data folder the game loads.
//   bake <content folder> <data folder> [--cache DIR] [--jobs N] [--preview DIR]
// Pictures are drawn with cairo, rigs written from the character skeleton and the dress item
// recipes, sounds synthesised; then everything is packed into bundles with the manifest
// tables (see Pack.h). Outputs whose recipe and tool are unchanged come from the cache.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/LooseFileSource.h"
#include "engine/core/FileRead.h"
#include "tools/bake/Cache.h"
#include "tools/bake/Pack.h"
#include "tools/bake/Pictures.h"
#include "tools/bake/Rig.h"
#include "tools/bake/Sheets.h"
#include "tools/bake/Stage.h"
#include "tools/bake/Synth.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace bake {
namespace {

// Url prefixes of the packaged assets. The closing slash is part of them, because names are
// appended directly.
const std::string kRig = "Assets/Vorella/Rig/";
const std::string kUi = "Assets/Vorella/DynamicUI/";
const std::string kSound = "Assets/Vorella/Sound/";

// Returns the whole file, or throws with the path and the reason, so callers need no check of
// their own.
std::string ReadText(const fs::path& p) {
    std::string error;
    auto text = eng::ReadFileText(p, error);
    if (!text) throw std::runtime_error("cannot read " + p.string() + ": " + error);
    return std::move(*text);
}

// Parser messages do not name the file, so the path is put in front. A failed read is already a
// runtime_error with the path and passes through untouched.
json ReadJson(const fs::path& p) {
    try {
        return json::parse(ReadText(p));
    } catch (const json::exception& e) {
        throw std::runtime_error(p.string() + ": " + e.what());
    }
}

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// One output: its url, what it needs, the text its bytes are made from (the cache key) and
// how to make them.
struct Job {
    // Also part of the cache key, and the name put in front of any error from making this output.
    std::string url;
    // Urls of other assets this one refers to; they are handed on to packing with the bytes.
    std::vector<std::string> needs;
    // Left empty, the output bypasses the cache and is made on every run, which suits small JSON
    // files and plain copies. Otherwise it must contain everything that `make` depends on, or an
    // old result would be reused.
    std::string recipe;
    // Runs later on a worker thread, so whatever it captures by reference must live until the
    // workers are joined and must not be changed meanwhile.
    std::function<std::vector<std::uint8_t>()> make;
};

std::vector<std::uint8_t> MaterialJson(const std::string& name, const std::string& shader) {
    return Bytes(json{{"name", name}, {"shader", shader}}.dump());
}

// A rig folder: one picture per piece, the rig file and its material.
void RigJobs(std::vector<Job>& jobs, int id, const Skeleton& skeleton,
             const std::vector<Piece>& pieces, const std::string& recipe, bool allSlots,
             bool animations) {
    const std::string folder = kRig + std::to_string(id);
    std::vector<std::string> needs;
    for (const Piece& p : pieces) {
        const std::string url = folder + "/" + p.slot + ".png";
        needs.push_back(url);
        // The piece is copied into the callback because the caller's vector may be gone by the
        // time it runs. The recipe text covers the whole rig, so a change to it redraws every
        // piece.
        jobs.push_back({url, {}, "piece " + url + " " + recipe, [p] { return PiecePng(p); }});
    }
    const std::string material = folder + "/magic_Material.mat";
    needs.push_back(material);
    jobs.push_back({material, {}, "", [] { return MaterialJson("magic_Material", "Default"); }});
    // `pieces` and `folder` are copied, but the skeleton is held by reference: the caller must
    // keep it at the same address until all jobs have run. The rig file needs every picture
    // collected above as well as the material.
    jobs.push_back({folder + "/magic.rig.json", needs, "", [=, &skeleton] {
                        return Bytes(
                            RigJson(skeleton, pieces, folder, allSlots, animations).dump(1));
                    }});
}

// Every field is required: at() throws a json exception for a missing one, which PiecesOf turns
// into a message naming the item.
ItemLook LookOf(const json& item) {
    return {item.at("slot").get<int>(), item.at("kind").get<std::string>(),
            Rgba::Hex(item.at("main").get<std::string>()),
            Rgba::Hex(item.at("accent").get<std::string>()), item.at("pattern").get<std::string>()};
}

std::vector<Piece> PiecesOf(const Skeleton& character, const json& item, const std::string& id) {
    ItemLook look;
    try {
        look = LookOf(item);
    } catch (const json::exception& e) {
        throw std::runtime_error("dress item " + id + ": " + e.what());
    }
    // Slot 99 is the body itself, drawn in the item's main colour; any other slot is drawn by its
    // cut. No pieces at all means that the recipe names an unknown cut, which stops the bake here
    // rather than giving an empty rig.
    std::vector<Piece> pieces =
        look.slot == 99 ? BodyPieces(character.body, look.main) : ItemPieces(look);
    if (pieces.empty())
        throw std::runtime_error("dress item " + id + ": slot " + std::to_string(look.slot) +
                                 " has no cut \"" + look.kind + "\"");
    return pieces;
}

// The assets an authored JSON file (a template) refers to: every text value that is an asset
// url. Packing fails with the file named when one of them is made by no recipe.
std::vector<std::string> AuthoredNeeds(const fs::path& file, const std::string& url) {
    if (file.extension() != ".json") return {};
    std::vector<std::string> needs;
    // A std::function, so that the lambda can call itself through the captured reference. It
    // visits the values of objects and arrays; the keys of an object are not looked at.
    std::function<void(const json&)> walk = [&](const json& j) {
        // rfind with position 0 can only match at the start, so this tests for the prefix without
        // searching the rest of the text.
        if (j.is_string() && j.get<std::string>().rfind("Assets/", 0) == 0)
            needs.push_back(j.get<std::string>());
        if (j.is_structured())
            for (const auto& child : j) walk(child);
    };
    try {
        walk(json::parse(ReadText(file)));
    } catch (const json::exception& e) {
        throw std::runtime_error(url + ": " + e.what());
    }
    // unique removes only neighbouring duplicates, so the sort has to come first.
    std::sort(needs.begin(), needs.end());
    needs.erase(std::unique(needs.begin(), needs.end()), needs.end());
    return needs;
}

// The interface picture recipes: "recipes/art.json" first, then every "recipes/art/*.json" in name
// order, so each subsystem keeps its pictures in a file of its own. A url made twice is an error.
json ArtRecipes(const fs::path& content) {
    std::vector<fs::path> files{content / "recipes" / "art.json"};
    std::vector<fs::path> more;
    if (fs::is_directory(content / "recipes" / "art"))
        for (const auto& e : fs::directory_iterator(content / "recipes" / "art"))
            if (e.is_regular_file() && e.path().extension() == ".json") more.push_back(e.path());
    // A directory is listed in no particular order; sorting keeps the job list, and which file a
    // duplicate is blamed on, the same from run to run.
    std::sort(more.begin(), more.end());
    files.insert(files.end(), more.begin(), more.end());
    json all = json::array();
    std::set<std::string> urls;
    for (const fs::path& f : files) {
        // Kept in a variable because at() returns a reference into it, which the loop below walks
        // through.
        const json recipes = ReadJson(f);
        for (const json& r : recipes.at("pictures")) {
            const std::string url = r.at("url").get<std::string>();
            // insert reports false when the url is already there; the message names the later of
            // the two files.
            if (!urls.insert(url).second)
                throw std::runtime_error(f.string() + ": picture " + url + " is made twice");
            all.push_back(r);
        }
    }
    return all;
}

// A posed figure on a fixed frame (1 pixel = 2 reference units, feet at the bottom), so that
// motion away from the setup pose shows.
std::vector<std::uint8_t> PosedPng(const Skeleton& posed, const std::vector<Piece>& pieces) {
    Canvas canvas(900, 1000);
    cairo_t* cr = canvas.cr();
    std::vector<std::pair<int, const Piece*>> order;
    for (const Piece& p : pieces) order.push_back({posed.SlotIndex(p.slot), &p});
    // Lower slots are drawn first and end up behind. The stable sort keeps pieces that share a
    // slot in the order they were given.
    std::stable_sort(order.begin(), order.end(),
                     [](auto& a, auto& b) { return a.first < b.first; });
    for (const auto& [slot, p] : order) {
        // A negative index means that this skeleton has no such slot, so the piece is left out.
        if (slot < 0) continue;
        // The piece's offset is applied first, in the space of its bone, then the bone's posed
        // transform carries it into the figure's space.
        const Affine m =
            posed.bones[posed.slots[slot].bone].world * Affine::Local(p->x, p->y, 0, 1, 1);
        cairo_save(cr);
        cairo_translate(cr, 450, 960);
        // Halves the size and flips y, since cairo's y points down and the rig's points up. With
        // the origin at (450, 960), a point 1000 units above the feet lands on row 460.
        cairo_scale(cr, 0.5, -0.5);
        cairo_matrix_t mm{m.a, m.b, m.c, m.d, m.tx, m.ty};
        cairo_transform(cr, &mm);
        p->draw(cr);
        cairo_restore(cr);
    }
    return canvas.Png();
}

// Dressings of the people table, drawn whole for a look at the outfits (not shipped).
void Preview(const fs::path& content, const fs::path& out, const Skeleton& character,
             const json& items, const std::vector<StageRig>& stages) {
    fs::create_directories(out);
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const auto shot = ComposePng(stages[i].skeleton, stages[i].pieces, 540, 960, 0);
        std::ofstream(out / ("stage" + std::to_string(i + 1) + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(shot.data()),
                   static_cast<std::streamsize>(shot.size()));
    }
    std::ifstream in(content / "tables" / "People.csv");
    std::string line;
    int row = 0;
    fs::create_directories(out);
    while (std::getline(in, line)) {
        // The counter comes first in the condition, so it advances for every line: the first three
        // rows are skipped whatever they hold, then blank lines and those starting with # or a
        // quote.
        if (++row <= 3 || line.empty() || line[0] == '#' || line[0] == '"') continue;
        std::vector<std::string> cells;
        std::stringstream ss(line);
        // A plain split at commas, with no handling of quoted cells.
        for (std::string c; std::getline(ss, c, ',');) cells.push_back(c);
        if (cells.size() < 4) continue;
        std::vector<Piece> pieces;
        std::stringstream pairs(cells[3]);
        for (std::string pair; std::getline(pairs, pair, '&');) {
            // The id is what follows the first underscore: "5_1203" gives "1203". Without an
            // underscore find returns npos, and adding 1 wraps it to 0, so the whole text is
            // taken.
            const std::string id = pair.substr(pair.find('_') + 1);
            // Besides -1, ids that are no dress item are skipped. The check must come before
            // items[id], because the const operator[] must not be given a missing key.
            if (id == "-1" || !items.contains(id)) continue;
            for (const Piece& p : PiecesOf(character, items[id], id)) pieces.push_back(p);
        }
        const auto png = ComposePng(character, pieces, 600, 1000, 20);
        std::ofstream(out / (cells[0] + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
        if (cells[0] != "10000") continue;
        // the player's streamer in every animation, at 40% of it and at its end
        for (const auto& [anim, a] : character.animations.items())
            for (double f : {0.4, 1.0}) {
                // An animation without a duration is taken to last one second. The file name
                // carries the percentage, as in "_40.png" and "_100.png".
                const auto shot =
                    PosedPng(Posed(character, anim, f * a.value("duration", 1.0)), pieces);
                std::ofstream(
                    out / (anim + "_" + std::to_string(static_cast<int>(f * 100)) + ".png"),
                    std::ios::binary)
                    .write(reinterpret_cast<const char*>(shot.data()),
                           static_cast<std::streamsize>(shot.size()));
            }
    }
}

// Runs the whole bake in a fixed order: options, recipes, the complete job list, the workers,
// packing and finally the preview. Returns 2 for missing arguments and 0 on success; every other
// failure is thrown to main.
int Run(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: bake <content folder> <data folder> [--cache DIR] [--jobs N] "
                     "[--preview DIR]\n");
        return 2;
    }
    const fs::path content = argv[1], data = argv[2];
    fs::path cacheDir = data.parent_path() / "bake-cache", preview;
    // hardware_concurrency may return 0 when the number is unknown, so at least one worker is made
    // sure of.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    // Options come in pairs of flag and value, hence the step of two.
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--cache")
            cacheDir = argv[i + 1];
        else if (flag == "--jobs")
            threads = static_cast<unsigned>(std::max(1, std::atoi(argv[i + 1])));
        else if (flag == "--preview")
            preview = argv[i + 1];
        else
            throw std::runtime_error("unknown option " + flag);
    }
    const auto start = std::chrono::steady_clock::now();
    // The hash of the running program stands for the tool's version, so a rebuilt bake does not
    // reuse results of the previous one. The path exists on Linux only.
    const Cache cache(cacheDir, Fnv1a(ReadText("/proc/self/exe")));

    const json characterJson = ReadJson(content / "rigs" / "character.json");
    // Goes into the recipe text of everything drawn on the character, so that an edit to the
    // skeleton redraws those pictures too.
    const std::string characterText = characterJson.dump();
    // Many jobs keep a reference to this object, so it has to stay in place until the workers are
    // joined.
    const Skeleton character =
        Skeleton::Parse(characterJson, (content / "rigs" / "character.json").string());
    const json dress = ReadJson(content / "recipes" / "dress.json");
    const json& items = dress.at("items");
    const json& slotNames = dress.at("slotNames");

    std::vector<Job> jobs;
    // the streamers' body rig: every slot the dress items use, the naked body and the animations
    RigJobs(jobs, character.id, character, BodyPieces(character.body, character.skin),
            characterText, true, true);
    // one rig per dress item, and its thumbnail
    std::map<int, std::string> firstOfSlot;
    // json objects iterate in text order of their keys, so "10" comes before "9". This also
    // decides which item is the first of its slot.
    for (const auto& [id, item] : items.items()) {
        const std::vector<Piece> pieces = PiecesOf(character, item, id);
        const int slot = item.at("slot").get<int>();
        const std::string recipe = item.dump() + characterText;
        // The item's id doubles as its rig folder number, so it must start with a number; stoi
        // throws otherwise.
        RigJobs(jobs, std::stoi(id), character, pieces, recipe, false, false);
        const std::string folder = kUi + "thumb/" + std::to_string(slot) + "_" +
                                   slotNames.at(std::to_string(slot)).get<std::string>();
        // Pieces and slot are copied because both end with this pass of the loop; the character
        // outlives the jobs.
        jobs.push_back({folder + "/" + id + ".png", {}, "thumb " + recipe, [=, &character] {
                            return DrawThumbnail(character, pieces, slot);
                        }});
        // Remembers one item per slot, whose picture serves for that slot's tabs below.
        if (!firstOfSlot.count(slot)) firstOfSlot[slot] = id;
    }
    for (int prize : dress.at("smallmapPrizes")) {
        const std::string id = std::to_string(prize);
        // A prize must be checked before items[id] is read, since items is const and a missing key
        // cannot be added.
        if (!items.contains(id))
            throw std::runtime_error("dress.json: prize " + id + " is no dress item");
        const std::vector<Piece> pieces = PiecesOf(character, items[id], id);
        const int slot = items[id].at("slot").get<int>();
        jobs.push_back({kUi + "smallmap/" + id + ".png",
                        {},
                        "prize " + items[id].dump() + characterText,
                        [=, &character] { return DrawThumbnail(character, pieces, slot); }});
    }
    for (const auto& [slot, id] : firstOfSlot) {
        const std::vector<Piece> pieces = PiecesOf(character, items[id], id);
        const std::string name =
            std::to_string(slot) + "_" + slotNames.at(std::to_string(slot)).get<std::string>();
        // Each tab is made twice, plain and selected, and the flag is part of the recipe text as
        // well as of the file name.
        for (bool sel : {false, true})
            jobs.push_back({kUi + "thumb/DressType/" + name + (sel ? "_sel" : "") + ".png",
                            {},
                            "tab " + std::to_string(sel) + items[id].dump() + characterText,
                            [=, &character] { return DrawTab(character, pieces, slot, sel); }});
    }
    // the stage rigs of the shows
    const json stagesJson = ReadJson(content / "rigs" / "stages.json");
    std::vector<StageRig> stages;
    // All stages are built before the first job refers to one. Adding another later could move the
    // vector's contents and leave the jobs with dangling references to the skeletons.
    for (const json& s : stagesJson.at("stages")) stages.push_back(BuildStage(s));
    for (std::size_t i = 0; i < stages.size(); ++i)
        RigJobs(jobs, stagesJson["stages"][i]["id"].get<int>(), stages[i].skeleton,
                stages[i].pieces, stagesJson["stages"][i].dump(), true, true);
    // interface pictures
    for (const json& r : ArtRecipes(content)) {
        // Only avatar pictures count the character as part of their recipe, so editing the
        // skeleton leaves the other interface pictures in the cache.
        const std::string recipe = r.dump() + (r.value("gen", "") == "avatar" ? characterText : "");
        jobs.push_back({r.at("url").get<std::string>(), {}, recipe, [r, &character] {
                            return DrawPicture(r, character);
                        }});
    }
    jobs.push_back(
        {"Assets/Dress/Shader/UIGray.mat", {}, "", [] { return MaterialJson("UIGray", "Grey"); }});
    // sounds: every clip under its .mp3 name (the player sniffs the format)
    const json sounds = ReadJson(content / "recipes" / "sounds.json");
    for (const json& s : sounds.at("sounds"))
        jobs.push_back({kSound + s.at("name").get<std::string>() + ".mp3", {}, s.dump(), [s] {
                            return Synthesize(s);
                        }});
    // authored files (templates and the like) are packed as they are
    if (fs::exists(content / "assets"))
        for (const auto& e : fs::recursive_directory_iterator(content / "assets"))
            if (e.is_regular_file()) {
                // The path below "assets" is the url itself, with forward slashes on every
                // platform.
                const std::string url = fs::relative(e.path(), content / "assets").generic_string();
                jobs.push_back({url, AuthoredNeeds(e.path(), url), "",
                                [p = e.path()] { return Bytes(ReadText(p)); }});
            }

    // Sized in advance so that each worker writes only the elements it has claimed. That needs no
    // lock and keeps the assets in job order, whichever job finishes first.
    std::vector<Asset> assets(jobs.size());
    std::atomic<std::size_t> next{0}, made{0};
    // One message per worker, so that these need no lock either.
    std::vector<std::string> errors(threads);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            // The atomic counter hands every index to exactly one worker, and a slow job does not
            // hold up the others.
            for (std::size_t i; (i = next++) < jobs.size();) {
                const Job& j = jobs[i];
                try {
                    bool fresh = true;
                    std::vector<std::uint8_t> bytes =
                        j.recipe.empty() ? j.make()
                                         : cache.Get(j.url + "\n" + j.recipe, j.make, &fresh);
                    // Outputs without a recipe are made every time and would only blur the count
                    // printed at the end.
                    if (fresh && !j.recipe.empty()) ++made;
                    const eng::AssetKind kind = eng::LooseFileSource::KindFromUrl(j.url);
                    // Packing searches hard: its result is kept like a drawing, under the
                    // picture's own bytes.
                    std::vector<std::uint8_t> bundled;
                    // The key holds a hash of the picture's bytes rather than its recipe, so a
                    // changed recipe that still draws the same picture needs no new packing
                    // search.
                    if (IsPicture(kind))
                        bundled = cache.Get(
                            "bundled " + j.url + " " +
                                std::to_string(Fnv1a(std::string_view(
                                    reinterpret_cast<const char*>(bytes.data()), bytes.size()))),
                            [&] { return PackBundledPicture(j.url, bytes); });
                    // The bytes are moved away here, so this has to stay after the packing that
                    // reads them.
                    assets[i] = {j.url, kind, std::move(bytes), j.needs, std::move(bundled)};
                } catch (const std::exception& e) {
                    // the first failure stops every worker; its message names the output
                    errors[t] = j.url + ": " + e.what();
                    // Jobs already running on other workers still finish; no new ones are handed
                    // out.
                    next = jobs.size();
                }
            }
        });
    for (auto& th : pool) th.join();
    // Read only after every worker has been joined. If several failed, the one with the lowest
    // thread number is reported.
    for (const auto& e : errors)
        if (!e.empty()) throw std::runtime_error(e);

    // Reached only when every job has succeeded, so a failed recipe stops the bake before anything
    // is packed.
    const PackReport r = Pack(std::move(assets), data);
    if (!preview.empty()) {
        Preview(content, preview, character, items, stages);
        WriteContactSheets(preview, character, items, [&](const std::string& id) {
            return PiecesOf(character, items[id], id);
        });
    }
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "bake: %zu assets in %zu bundles, %zu drawn or synthesised, %zu files written, %.1f s\n",
        r.assets, r.bundles, made.load(), r.filesWritten, secs);
    return 0;
}

}  // namespace
}  // namespace bake

// Turns any failure into a single line on stderr and exit code 1, so scripts can tell it from
// wrong usage, which gives 2.
int main(int argc, char** argv) {
    try {
        return bake::Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bake: %s\n", e.what());
        return 1;
    }
}

/*
 * Opens bundle files and decodes their entries into shared runtime objects, at once or through
 * polled requests. Opening reads the bytes, has BundleReader check them and builds a name index;
 * loading goes from name to entry index, then through a weak cache, the decoder and, for pictures,
 * a conversion. Background jobs read the immutable Data and write to result objects they share
 * with the request. The cache, the failure set and the list of bundles change on the main thread,
 * when a request finishes or a direct load runs.
 */
#include "engine/assets/Bundle.h"

#include <atomic>

#include "engine/assets/AssetFactory.h"
#include "engine/assets/BundleReader.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/assets/detail/Background.h"
#include "engine/assets/detail/FrameGate.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace eng {

// Not changed once ReadData has returned it. It is shared by pointer to const, so a background
// decode can go on reading the bytes after Unload has dropped the bundle's own reference.
struct Bundle::Data {
    std::string source;
    std::vector<std::uint8_t> file;
    BundleContents contents;
    // The transparent std::less<> lets Find search by string_view without building a string.
    std::map<std::string, std::size_t, std::less<>> index;

    const BundleEntry& Entry(std::size_t i) const { return contents.entries[i]; }
    std::span<const std::uint8_t> Bytes(std::size_t i) const {
        const auto& e = contents.entries[i];
        // The range is not tested here: subspan past the end is undefined, so this relies on the
        // checks made at opening. The view is valid only while this Data lives.
        return std::span<const std::uint8_t>(file).subspan(static_cast<std::size_t>(e.position),
                                                           e.size);
    }
};

namespace {

using Data = Bundle::Data;

std::shared_ptr<const Data> ReadData(std::vector<std::uint8_t> file, std::uint64_t offset,
                                     std::string source, std::string& error) {
    auto data = std::make_shared<Data>();
    auto contents = BundleReader::Read(file, offset, error);
    if (!contents) return nullptr;
    data->source = std::move(source);
    data->file = std::move(file);
    data->contents = std::move(*contents);
    for (std::size_t i = 0; i < data->contents.entries.size(); ++i) {
        // emplace keeps the first entry of a name. Were entries 2 and 5 both named "a", a lookup
        // by name would give 2, and 5 would be reached only by LoadAll.
        data->index.emplace(data->contents.entries[i].name, i);
    }
    return data;
}

void LogOpenFailure(const std::string& source, const std::string& error) {
    Log::Error(source + ": cannot open bundle: " + error);
}

// Resolves the references of a decoded asset inside the bundle it came from.
class SelfLookup final : public AssetLookup {
  public:
    explicit SelfLookup(std::weak_ptr<Bundle> bundle) : bundle_(std::move(bundle)) {}

    std::shared_ptr<Object> Load(std::string_view url, AssetKind kind) const override {
        // The lock keeps the bundle alive for the length of the call. Passing *this on makes
        // references found deeper down resolve through the same lookup.
        if (auto bundle = bundle_.lock()) return bundle->LoadAsset(url, kind, *this);
        Log::Error(std::string(url) + ": no open bundle to load this " + AssetKindName(kind) +
                   " from");
        return nullptr;
    }

  private:
    std::weak_ptr<Bundle> bundle_;
};

// Every bundle made, for ForgetDeadObjects. Main thread.
std::vector<std::weak_ptr<Bundle>>& Bundles() {
    static std::vector<std::weak_ptr<Bundle>> bundles;
    return bundles;
}

std::shared_ptr<Bundle> Track(std::shared_ptr<Bundle> bundle) {
    auto& all = Bundles();
    // Pruning at each addition keeps the list from growing with every bundle ever opened.
    std::erase_if(all, [](const auto& weak) { return weak.expired(); });
    all.push_back(bundle);
    return bundle;
}

// A background decode of entry `index` into the returned slot.
struct DecodeJob {
    std::shared_ptr<detail::Job> job;
    // Shared by the job and whoever waits for it; the inner pointer stays null until a decode
    // succeeds.
    std::shared_ptr<std::shared_ptr<Object>> slot;
};

DecodeJob StartDecode(std::shared_ptr<const Data> data, std::size_t index) {
    DecodeJob d;
    d.slot = std::make_shared<std::shared_ptr<Object>>();
    // The job co-owns the data and the slot, so it can still finish after the bundle is closed or
    // the request is dropped.
    d.job = std::make_shared<detail::Job>([data = std::move(data), index, slot = d.slot] {
        const auto& e = data->Entry(index);
        *slot = AssetFactory::Instance().Decode(e.kind, e.name, data->Bytes(index), NoAssets());
    });
    detail::RunInBackground(d.job);
    return d;
}

// Has to agree with the conversions Adopt carries out: a pair accepted here but not handled there
// would end in its "did not decode" error.
bool Converts(AssetKind from, AssetKind to) {
    return from == to || (from == AssetKind::Texture && to == AssetKind::Sprite) ||
           (from == AssetKind::Sprite && to == AssetKind::Texture);
}

}  // namespace

namespace detail {

struct OpenResult {
    // Atomic because the job writes it while the main thread polls. The two fields below are read
    // only after the job is done.
    std::atomic<float> progress{0};
    std::shared_ptr<const Data> data;  // set by the job
    std::string error;                 // set by the job
};

struct OpenState {
    std::string source;
    std::shared_ptr<OpenResult> result = std::make_shared<OpenResult>();
    std::shared_ptr<Job> job;
    FrameGate gate;
    bool finished = false;
    std::shared_ptr<Bundle> bundle;

    void Finish() {
        // The first call moves the data out of the result, so a second pass would find it null and
        // log a failure that never happened.
        if (finished) return;
        finished = true;
        // The bundle is made here and not in the job because Track changes the main thread's list.
        if (result->data)
            bundle = Track(std::make_shared<Bundle>(std::move(result->data)));
        else
            LogOpenFailure(source, result->error);
    }
};

struct LoadState {
    // Keeps the Bundle object alive as long as the request, though Unload can still close it.
    std::shared_ptr<Bundle> bundle;
    std::size_t index = 0;
    std::optional<AssetKind> as;
    std::shared_ptr<const AssetLookup> lookup;
    // Set when the stored object is decoded on the background thread.
    std::shared_ptr<Job> job;
    std::shared_ptr<std::shared_ptr<Object>> decoded;
    FrameGate gate;
    bool finished = false;
    std::shared_ptr<Object> result;

    void Finish() {
        if (finished) return;
        finished = true;
        if (!bundle) return;
        // Adopt and Load both dereference data_, which Unload resets. For a bundle closed in the
        // meantime the result stays null, even if the background decode succeeded.
        if (!bundle->isOpen()) {
            Log::Warning(bundle->source() + ": closed before an asset request completed");
            return;
        }
        // With a job the decoding is over and Adopt records, converts or marks the failure.
        // Without one, Load takes the object from the cache or decodes it on this thread.
        if (job) {
            result = bundle->Adopt(index, as, std::move(*decoded));
        } else {
            SelfLookup self(bundle);
            result = bundle->Load(index, as, lookup ? *lookup : self);
        }
    }
};

}  // namespace detail

// --- requests ---

bool BundleOpenRequest::isDone() const {
    if (!state_) return true;
    // Testing `finished` first lets a request completed early through bundle() report done without
    // waiting for the gate.
    if (!state_->finished && (!state_->gate.Passed() || !state_->job->Done())) return false;
    state_->Finish();
    return true;
}

float BundleOpenRequest::progress() const {
    if (!state_ || state_->finished || state_->job->Done()) return 1.0f;
    return state_->result->progress.load();
}

std::shared_ptr<Bundle> BundleOpenRequest::bundle() const {
    if (!state_) return nullptr;
    // The gate is not consulted, so this can complete a request in the frame it was made. The job
    // has to end before Finish reads its result.
    state_->job->RunOrWait();
    state_->Finish();
    return state_->bundle;
}

bool AssetLoadRequest::isDone() const {
    if (!state_) return true;
    if (!state_->finished) {
        if (!state_->gate.Passed()) return false;
        // Without a job only the gate holds the request back; a decode that is still needed then
        // happens in Finish, during this poll.
        if (state_->job && !state_->job->Done()) return false;
    }
    state_->Finish();
    return true;
}

std::shared_ptr<Object> AssetLoadRequest::asset() const {
    if (!state_) return nullptr;
    if (state_->job) state_->job->RunOrWait();
    state_->Finish();
    return state_->result;
}

// --- opening ---

std::shared_ptr<Bundle> Bundle::Open(const std::filesystem::path& path, std::uint64_t offset) {
    std::string error;
    auto file = ReadFileBytes(path, error);
    if (!file) {
        LogOpenFailure(path.string(), error);
        return nullptr;
    }
    return FromBytes(std::move(*file), offset, path.string());
}

std::shared_ptr<Bundle> Bundle::FromBytes(std::vector<std::uint8_t> file, std::uint64_t offset,
                                          std::string source) {
    std::string error;
    // `source` is copied, not moved, because the failure log below still needs it.
    auto data = ReadData(std::move(file), offset, source, error);
    if (!data) {
        LogOpenFailure(source, error);
        return nullptr;
    }
    return Track(std::make_shared<Bundle>(std::move(data)));
}

BundleOpenRequest Bundle::OpenAsync(std::filesystem::path path, std::uint64_t offset) {
    auto state = std::make_shared<detail::OpenState>();
    state->source = path.string();
    // Captures the result and not the whole state: the state owns the job, so capturing it would
    // make a reference cycle. The source name is taken above, before `path` is moved from.
    state->job =
        std::make_shared<detail::Job>([result = state->result, path = std::move(path), offset] {
            FileReadOptions options;
            options.progress = [&](std::size_t done, std::size_t total) {
                // Reading covers the first 0.9 and ReadData's checks the rest: 50 of 200 bytes
                // gives 0.225. A total of 0 gives 0.9 instead of dividing by zero.
                result->progress = total ? 0.9f * static_cast<float>(done) / total : 0.9f;
            };
            auto file = ReadFileBytes(path, result->error, options);
            if (file)
                result->data = ReadData(std::move(*file), offset, path.string(), result->error);
        });
    detail::RunInBackground(state->job);
    return BundleOpenRequest(std::move(state));
}

// The name is copied so that errors can still give it after Unload. This needs source_ declared
// before data_: members initialize in declaration order, so `data` is read before it is moved
// from.
Bundle::Bundle(std::shared_ptr<const Data> data)
    : source_(data ? data->source : std::string()), data_(std::move(data)) {}

// --- contents ---

bool Bundle::isSceneBundle() const {
    return data_ && data_->contents.sceneBundle;
}

std::vector<std::string> Bundle::AssetNames() const {
    std::vector<std::string> names;
    if (!data_) return names;
    names.reserve(data_->contents.entries.size());
    for (const auto& e : data_->contents.entries) names.push_back(e.name);
    return names;
}

std::optional<std::size_t> Bundle::Find(std::string_view name) const {
    if (!data_) return std::nullopt;
    auto it = data_->index.find(name);
    if (it == data_->index.end()) return std::nullopt;
    return it->second;
}

bool Bundle::Contains(std::string_view name) const {
    return Find(name).has_value();
}

std::optional<AssetKind> Bundle::KindOf(std::string_view name) const {
    const auto i = Find(name);
    return i ? std::optional(data_->Entry(*i).kind) : std::nullopt;
}

// --- loading ---

std::optional<std::size_t> Bundle::Check(std::string_view name, std::optional<AssetKind> as) const {
    if (!data_) {
        Log::Error(source_ + ": cannot load " + std::string(name) + ": the bundle is closed");
        return std::nullopt;
    }
    const auto i = Find(name);
    if (!i) {
        Log::Error(source_ + ": no asset named " + std::string(name));
        return std::nullopt;
    }
    const AssetKind stored = data_->Entry(*i).kind;
    // A mismatch is refused before decoding: a Template asked for as a Sprite stops here. With no
    // `as` the stored kind is taken and there is nothing to compare.
    if (as && !Converts(stored, *as)) {
        Log::Error(source_ + ": " + std::string(name) + " is a " + AssetKindName(stored) +
                   ", not a " + AssetKindName(*as));
        return std::nullopt;
    }
    return i;
}

std::shared_ptr<Object> Bundle::Cached(std::size_t index, AssetKind kind) const {
    // One entry can have two records, such as {3, Texture} and {3, Sprite}. An expired record
    // locks to null and so counts as not loaded.
    auto it = loaded_.find({index, kind});
    return it == loaded_.end() ? nullptr : it->second.lock();
}

std::shared_ptr<Object> Bundle::Remember(std::size_t index, AssetKind kind,
                                         std::shared_ptr<Object> object) {
    // Two requests made before either finishes each decode the entry. The second to finish gets
    // the first one's object here if it still lives, and its own copy is dropped.
    if (auto earlier = Cached(index, kind)) return earlier;
    // Assigns instead of emplacing, since an expired record may still occupy the key.
    loaded_[{index, kind}] = object;
    return object;
}

std::shared_ptr<Object> Bundle::Adopt(std::size_t index, std::optional<AssetKind> as,
                                      std::shared_ptr<Object> stored) {
    // Failures from background jobs and from Load's own decode both arrive here, the one place
    // that marks an entry as failed.
    if (!stored) {
        failed_.insert(index);
        return nullptr;
    }
    const auto& entry = data_->Entry(index);
    // Remember may hand back an earlier object, so the conversion below starts from the shared one
    // and not from a duplicate.
    stored = Remember(index, entry.kind, std::move(stored));
    const AssetKind want = as.value_or(entry.kind);
    if (want == entry.kind) return stored;
    if (auto cached = Cached(index, want)) return cached;

    std::shared_ptr<Object> converted;
    // The casts test what the decoder really produced, not what the entry claims. A texture
    // becomes a sprite with default metadata, while a sprite gives out the texture it already
    // holds; anything else leaves `converted` null.
    if (auto texture = std::dynamic_pointer_cast<Texture>(stored);
        texture && want == AssetKind::Sprite) {
        converted = MakeSprite(entry.name, std::move(texture), SpriteMeta{});
    } else if (auto sprite = std::dynamic_pointer_cast<Sprite>(stored);
               sprite && want == AssetKind::Texture) {
        converted = sprite->texture();
    }
    if (!converted) {
        Log::Error(source_ + ": " + entry.name + " did not decode to a " +
                   AssetKindName(entry.kind));
        return nullptr;
    }
    // Both records are weak. A sprite decoded just for its texture dies on return unless something
    // else holds it, and a later request for the sprite decodes again.
    return Remember(index, want, std::move(converted));
}

std::shared_ptr<Object> Bundle::Load(std::size_t index, std::optional<AssetKind> as,
                                     const AssetLookup& lookup) {
    const auto& entry = data_->Entry(index);
    // The wanted kind is looked up first, then the failure mark, then the stored kind. A Texture
    // entry that is loaded and now wanted as a Sprite thus skips the decoder and goes straight to
    // Adopt's conversion.
    if (auto cached = Cached(index, as.value_or(entry.kind))) return cached;
    if (failed_.contains(index)) return nullptr;
    auto stored = Cached(index, entry.kind);
    if (!stored) {
        // Keep the bytes alive even if a decoder closes this bundle through `lookup`.
        const auto data = data_;
        stored =
            AssetFactory::Instance().Decode(entry.kind, entry.name, data->Bytes(index), lookup);
        // Adopt would dereference the missing data_, so the object decoded for a bundle closed
        // meanwhile is dropped.
        if (!data_) return nullptr;
    }
    return Adopt(index, as, std::move(stored));
}

std::shared_ptr<Object> Bundle::LoadAsset(std::string_view name, std::optional<AssetKind> as) {
    SelfLookup self(weak_from_this());
    return LoadAsset(name, as, self);
}

std::shared_ptr<Object> Bundle::LoadAsset(std::string_view name, std::optional<AssetKind> as,
                                          const AssetLookup& lookup) {
    const auto i = Check(name, as);
    return i ? Load(*i, as, lookup) : nullptr;
}

AssetLoadRequest Bundle::LoadAssetAsync(std::string_view name, std::optional<AssetKind> as,
                                        std::shared_ptr<const AssetLookup> lookup) {
    auto state = std::make_shared<detail::LoadState>();
    const auto i = Check(name, as);
    if (!i) {
        // Check has logged the reason; a finished state reports done at once, with a null asset.
        state->finished = true;
        return AssetLoadRequest(std::move(state));
    }
    // Throws std::bad_weak_ptr unless a shared_ptr owns this bundle, as it does for those made by
    // Open, FromBytes and OpenAsync.
    state->bundle = shared_from_this();
    state->index = *i;
    state->as = as;
    state->lookup = std::move(lookup);
    const auto& entry = data_->Entry(*i);
    const auto& factory = AssetFactory::Instance();
    // No job is needed when either kind is alive or the entry has failed, as Finish then answers
    // through Load. Should the cached object die before that, Load decodes on the polling thread.
    const bool known =
        Cached(*i, as.value_or(entry.kind)) || Cached(*i, entry.kind) || failed_.contains(*i);
    if (!known && factory.ThreadOf(entry.kind) == DecodeThread::Any) {
        auto decode = StartDecode(data_, *i);
        state->job = std::move(decode.job);
        state->decoded = std::move(decode.slot);
    }
    return AssetLoadRequest(std::move(state));
}

std::vector<std::shared_ptr<Object>> Bundle::LoadAll() {
    std::vector<std::shared_ptr<Object>> out;
    if (!data_) return out;
    // Keeps the entries readable if a decoder run by the last loop closes the bundle.
    const auto data = data_;
    const std::size_t count = data->contents.entries.size();
    // Kinds that decode anywhere go to the background threads; this thread takes the same
    // queue from the back, so the two meet in the middle.
    const auto& factory = AssetFactory::Instance();
    std::vector<DecodeJob> decodes(count);
    for (std::size_t i = 0; i < count; ++i) {
        const AssetKind kind = data->Entry(i).kind;
        // Entries skipped here keep an empty DecodeJob, which sends them through Load in the last
        // loop.
        if (!Cached(i, kind) && !failed_.contains(i) &&
            factory.ThreadOf(kind) == DecodeThread::Any) {
            decodes[i] = StartDecode(data, i);
        }
    }
    // The index is compared before it is decremented: a count of 3 visits 2, 1, 0 and a count of 0
    // visits nothing. A test of i >= 0 would never fail for an unsigned index.
    for (std::size_t i = count; i-- > 0;) {
        if (decodes[i].job) decodes[i].job->RunIfPending();
    }
    // Jobs taken by other threads may still be running; their slots must be settled before the
    // next loop moves from them.
    for (auto& d : decodes) {
        if (d.job) d.job->RunOrWait();
    }
    SelfLookup self(weak_from_this());
    // Collecting by index gives file order, whatever order the jobs ended in. If a decoder closes
    // the bundle, the loop stops and the objects gathered so far are returned.
    for (std::size_t i = 0; i < count && data_; ++i) {
        auto object = decodes[i].job ? Adopt(i, std::nullopt, std::move(*decodes[i].slot))
                                     : Load(i, std::nullopt, self);
        if (object) out.push_back(std::move(object));
    }
    return out;
}

void Bundle::Unload(bool destroyLoadedObjects) {
    // Jobs and a running LoadAll hold their own references, so the bytes last until those end.
    data_.reset();
    failed_.clear();
    // The records leave the member before the first Kill, so a call back into this bundle would
    // find it closed and could not disturb the loop. The clear is there because a moved-from map
    // has unspecified contents.
    auto loaded = std::move(loaded_);
    loaded_.clear();
    if (!destroyLoadedObjects) return;
    for (auto& [key, weak] : loaded) {
        if (auto object = weak.lock()) object->Kill();
    }
}

std::size_t Bundle::ForgetDeadObjects() {
    std::size_t dropped = 0;
    auto& all = Bundles();
    for (const auto& weak : all) {
        if (auto bundle = weak.lock()) {
            // Live objects are untouched: of four records with one object alive, three are dropped
            // and counted.
            dropped += std::erase_if(bundle->loaded_,
                                     [](const auto& entry) { return entry.second.expired(); });
        }
    }
    // Dead bundles leave the list too but do not add to the returned count.
    std::erase_if(all, [](const auto& weak) { return weak.expired(); });
    return dropped;
}

}  // namespace eng

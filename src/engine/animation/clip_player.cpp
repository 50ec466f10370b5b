/*
 * Turns requests to play clips into a pose on the bones and into events. Play and the fades only
 * set states going; once a frame AdvanceAll has the active players move their times and weights,
 * mix a pose, stop what has ended, start queued fades and then send the events passed on the way.
 * Events go last because a receiver may change the states or destroy the player. The queue refers
 * to the same states as the list, so a state that is removed must leave both.
 */
#include "engine/animation/clip_player.h"

#include <algorithm>

#include "engine/core/class_info.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

struct NamedClip {
    static void Describe(Fields<NamedClip>& fields) {
        fields.Add("name", &NamedClip::name).Add("clip", &NamedClip::clip);
    }

    std::string name;
    Ref<AnimationClip> clip;
};

/// A model's clips are named after it, as in "hero/idle1".
std::string ShortName(const AnimationClip& clip) {
    // Without a slash, rfind gives npos, which wraps to 0 when 1 is added, so the whole name is
    // kept.
    return clip.Name().substr(clip.Name().rfind('/') + 1);
}

// The list is never freed, so players that are disabled while the program's statics are torn down
// can still use it.
std::vector<ClipPlayer*>& EnabledPlayers() {
    static auto* players = new std::vector<ClipPlayer*>;
    return *players;
}

/// When playback between two times first passes an event. The earlier time belongs to the stretch and the later one
/// does not, unless the clip ends there.
std::optional<double> Passing(double eventTime, double from, double to, double length, bool loops) {
    // A state resting at its end no longer moves, so its last event is not sent again in each
    // frame.
    if (from == to) return std::nullopt;
    const auto [low, high] = std::minmax(from, to);
    if (loops && length > 0) {
        // Moves the event to its first lap at or after the start of the stretch. With a length of
        // 2, an event at 0.5 and a stretch from 3.9 to 4.6, laps is 2 and the event falls at 4.5.
        // Below time 0, where a loop played backwards gets to, laps may be negative; elsewhere it
        // may not, or an event at the very end would already fire at time 0.
        const double laps = std::ceil((low - eventTime) / length);
        eventTime += length * (low < 0 ? laps : std::max(laps, 0.0));
    }
    const bool atEnd = !loops && high >= length && eventTime == length;
    return eventTime >= low && (eventTime < high || atEnd) ? std::optional(eventTime) : std::nullopt;
}

}  // namespace

template <>
struct Stored<ClipPlayer::StateList> {
    static void Load(ClipPlayer::StateList& field, const Value& value, LoadContext& context) {
        const std::vector<Value>& items = detail::ListItems(value);
        field.list.clear();
        for (size_t i = 0; i < items.size(); ++i) {
            NamedClip entry;
            if (items[i].IsRecord()) {
                detail::LoadItem(entry, items, i, context);
            } else {
                detail::LoadItem(entry.clip, items, i, context);
            }
            if (!entry.clip) continue;
            field.list.push_back(
                MakeAsset<ClipState>(entry.clip, entry.name.empty() ? ShortName(*entry.clip) : entry.name));
        }
    }

    // Shared states would have two players advancing the same time and weight. Only the clip and
    // the name are taken over; speed, layer and the rest start at their defaults.
    static void Copy(ClipPlayer::StateList& to, const ClipPlayer::StateList& from, const CopyContext&) {
        to.list.clear();
        for (const Ref<ClipState>& state : from.list) {
            to.list.push_back(MakeAsset<ClipState>(state->Clip(), state->Name()));
        }
    }
};

MIREL_REGISTER(ClipPlayer);

void ClipPlayer::Describe(Fields<ClipPlayer>& fields) {
    fields.Add("clips", &ClipPlayer::states)
        .Add("defaultClip", &ClipPlayer::defaultClip)
        .Add("playAutomatically", &ClipPlayer::playAutomatically)
        .Add("wrapMode", &ClipPlayer::wrapMode);
}

// A state whose clip is gone counts as lacking, so callers may use the clip of what they get.
Ref<ClipState> ClipPlayer::State(std::string_view name) const {
    for (const Ref<ClipState>& state : States()) {
        if (state->Name() == name && state->clip) return state;
    }
    return nullptr;
}

Ref<AnimationClip> ClipPlayer::Clip(std::string_view name) const {
    const Ref<ClipState> state = State(name);
    return state ? state->clip : nullptr;
}

Ref<ClipState> ClipPlayer::AddClip(const Ref<AnimationClip>& clip, std::string_view name) {
    if (!clip) return nullptr;
    // The name is copied into the new state before the old one goes, since the view may point into
    // the old state's own name. The replacement joins the end of the list.
    const Ref<ClipState> state = MakeAsset<ClipState>(clip, std::string(name));
    RemoveClip(state->Name());
    states.list.push_back(state);
    return state;
}

void ClipPlayer::RemoveClip(std::string_view name) {
    const Ref<ClipState> state = State(name);
    if (!state) return;
    std::erase(states.list, state);
    // Queued fades are asked for their state's layer, so none may outlast its state.
    std::erase_if(queue, [&](const QueuedFade& queued) { return queued.state == state; });
    DestroyNow(state);
}

bool ClipPlayer::Play(std::string_view name) {
    ClipState* state = StateToPlay(name);
    if (!state) return false;
    CancelQueued(state->layer);
    TakeOverLayer(*state, 0);
    return true;
}

bool ClipPlayer::Play() {
    const ClipState* state = DefaultState();
    return state && Play(state->Name());
}

void ClipPlayer::CrossFade(std::string_view name, float seconds) {
    ClipState* state = StateToPlay(name);
    if (!state) return;
    CancelQueued(state->layer);
    TakeOverLayer(*state, seconds);
}

void ClipPlayer::CrossFadeQueued(std::string_view name, float seconds) {
    ClipState* state = StateToPlay(name);
    if (!state) return;
    queue.push_back({state, seconds > 0 ? seconds : 0});
    // On an idle layer the fade starts right here instead of at the next frame.
    StartQueued();
}

void ClipPlayer::Blend(std::string_view name, float weight, float seconds) {
    if (ClipState* state = StateToPlay(name)) state->FadeTo(weight, seconds);
}

void ClipPlayer::Stop() {
    queue.clear();
    for (const Ref<ClipState>& state : States()) state->Stop();
}

void ClipPlayer::Stop(std::string_view name) {
    const Ref<ClipState> state = State(name);
    if (!state) return;
    CancelQueued(state->layer);
    state->Stop();
}

void ClipPlayer::Rewind(std::string_view name) {
    if (const Ref<ClipState> state = State(name)) state->time = 0;
}

bool ClipPlayer::IsPlaying() const {
    return std::any_of(States().begin(), States().end(), [](const Ref<ClipState>& state) { return state->enabled; });
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    const Ref<ClipState> state = State(name);
    return state && state->enabled;
}

void ClipPlayer::SetSpeed(float speed) {
    for (const Ref<ClipState>& state : States()) state->SetSpeed(speed);
}

void ClipPlayer::OnEnable() {
    static const Frame::System advance{Frame::Phase::Clips, &AdvanceAll};
    EnabledPlayers().push_back(this);
    // The flag starts out true, so the first enabling counts as an activation. Switching only the
    // player off and on leaves it false, and the clips go on where they stood.
    if (!std::exchange(awaitsActivation, false) || !playAutomatically) return;
    if (ClipState* state = DefaultState()) {
        // Play lets a running clip run on, so it has to be stopped first to restart from 0.
        state->Stop();
        Play(state->Name());
    }
}

void ClipPlayer::OnDisable() {
    std::erase(EnabledPlayers(), this);
    awaitsActivation = !Owner().ActiveInHierarchy();
}

void ClipPlayer::OnDestroy() {
    queue.clear();
    // The list is emptied before the first state is destroyed, so nothing that runs meanwhile
    // finds a half-destroyed list.
    for (const Ref<ClipState>& state : std::exchange(states.list, {})) DestroyNow(state);
}

ClipState* ClipPlayer::StateToPlay(std::string_view name) const {
    ClipState* state = State(name).Get();
    if (!state) Log::Warning("\"{}\" has no clip \"{}\"", Name(), name);
    return state;
}

ClipState* ClipPlayer::DefaultState() {
    if (!defaultClip) return nullptr;
    for (const Ref<ClipState>& state : States()) {
        if (state->clip == defaultClip) return state.Get();
    }
    // A clip that has taken the default clip's name stands in for it.
    const Ref<ClipState> namesake = State(ShortName(*defaultClip));
    // AddClip would replace a state of this name, so it is called only when there is none.
    return (namesake ? namesake : AddClip(defaultClip, ShortName(*defaultClip))).Get();
}

// The state's own mode goes before the clip's, and that before the player's; if all are Default,
// the clip plays once. The state must have a clip.
WrapMode ClipPlayer::WrapModeOf(const ClipState& state) const {
    for (const WrapMode mode : {state.wrapMode, state.clip->GetWrapMode(), wrapMode}) {
        if (mode != WrapMode::Default) return mode;
    }
    return WrapMode::Once;
}

void ClipPlayer::TakeOverLayer(ClipState& state, float seconds) {
    // Written this way round, NaN also means at once.
    const bool atOnce = !(seconds > 0);
    for (const Ref<ClipState>& other : States()) {
        if (other == &state || other->layer != state.layer || !other->enabled) continue;
        atOnce ? other->Stop() : other->FadeTo(0, seconds);
    }
    state.FadeTo(1, seconds);
    // FadeTo has to come first: it sets the weight of a stopped state to 0 and enables it. Setting
    // the weight then ends the fade, so the clip already counts in full before the next advance.
    if (atOnce) state.SetWeight(1);
}

void ClipPlayer::CancelQueued(int layer) {
    std::erase_if(queue, [&](const QueuedFade& queued) { return queued.state->layer == layer; });
}

void ClipPlayer::AdvanceAll() {
    // Events may switch and destroy players; the memory of those lasts until the frame is over.
    static std::vector<ClipPlayer*> snapshot;
    // Enabling or disabling a player changes the list, which would break a loop over it. Players
    // enabled meanwhile wait for the next frame, and those disabled meanwhile are skipped by the
    // check below.
    snapshot = EnabledPlayers();
    for (ClipPlayer* player : snapshot) {
        if (player->IsActiveAndEnabled()) player->Advance(Time::Delta());
    }
}

void ClipPlayer::Advance(float seconds) {
    std::vector<DueEvent> due;
    for (const Ref<ClipState>& state : States()) {
        if (!state->enabled) continue;
        if (!state->clip) {
            state->Stop();
            continue;
        }
        // The time moves before the weight, because a fade-out that ends here stops the state and
        // rewinds it. The events passed on the way still count.
        AdvanceTime(*state, seconds, due);
        state->AdvanceFade(seconds);
    }
    // Sampling comes before the stopping below, so that a clip played once still shows its last
    // pose; Stop would have taken its weight and time away.
    Sample();

    for (const Ref<ClipState>& state : States()) {
        // A state at speed 0 is paused, not finished, even at its end. Modes other than Once and
        // Loop stay enabled there.
        if (!state->enabled || state->speed == 0 || WrapModeOf(*state) != WrapMode::Once) continue;
        if (state->speed > 0 ? state->time >= state->Length() : state->time <= 0) state->Stop();
    }
    // Clips that ended just now are stopped already, so a fade waiting for them starts in the same
    // frame.
    StartQueued();
    if (!due.empty()) Send(std::move(due));
}

void ClipPlayer::AdvanceTime(ClipState& state, float seconds, std::vector<DueEvent>& due) const {
    const bool loops = WrapModeOf(state) == WrapMode::Loop;
    const double length = state.Length();
    const double step = static_cast<double>(seconds) * state.speed;
    const double from = state.time;
    // A loop's time is not wrapped, so a step across the seam stays one unbroken stretch for
    // Passing.
    state.time = loops ? from + step : Clamp(from + step, 0, length);

    for (const ClipEvent& event : state.clip->Events()) {
        const std::optional<double> time = Passing(event.time, from, state.time, length, loops);
        // Played backwards, both differences are negative and the share stays positive: from 2 by
        // -0.5, an event at 1.75 has the moment 0.5. Clamping can move the time even with a step
        // of 0, as when a loop far past its length changes its mode, hence the guard against
        // dividing by 0.
        if (time) due.push_back({step == 0 ? 0 : (*time - from) / step, event});
    }
}

void ClipPlayer::Sample() {
    static std::vector<ClipState*> playing;
    playing.clear();
    for (const Ref<ClipState>& state : States()) {
        if (!state->enabled || state->weight <= 0) continue;
        const auto higher = [&](const ClipState* other) { return other->layer > state->layer; };
        // Inserting before the first higher layer sorts the states from the lowest layer up and
        // keeps the order of the list within a layer, as the mixer needs.
        playing.insert(std::find_if(playing.begin(), playing.end(), higher), state.Get());
    }
    // With nothing to play no bone is written, which leaves the last pose standing.
    if (playing.empty()) return;

    const auto timeOf = [this](const ClipState& state) {
        const double length = state.Length();
        const bool wraps = length > 0 && WrapModeOf(state) == WrapMode::Loop;
        // Rounding down also brings times below 0 into the clip: with a length of 2, -0.5 becomes
        // 1.5.
        return static_cast<float>(wraps ? state.time - std::floor(state.time / length) * length : state.time);
    };
    for (size_t i = 0; i < playing.size(); ++i) {
        ClipState& state = *playing[i];
        if (state.blendMode == ClipBlendMode::Blend) mixer.Blend(state, timeOf(state), GetTransform());
        if (i + 1 == playing.size() || playing[i + 1]->layer != state.layer) mixer.EndLayer();
    }
    for (ClipState* state : playing) {
        if (state->blendMode == ClipBlendMode::Additive) mixer.Add(*state, timeOf(*state), GetTransform());
    }
    mixer.Apply();
}

bool ClipPlayer::IsDue(const QueuedFade& queued) const {
    // On a layer where nothing plays this holds at once.
    return std::all_of(States().begin(), States().end(), [&](const Ref<ClipState>& other) {
        if (!other->enabled || !other->clip || other->layer != queued.state->layer) return true;
        // A clip cannot fade into itself, so it waits for its own end.
        if (other == queued.state) return false;
        if (other->IsFadingOut()) return true;
        // What is left is measured in the clip's own seconds, so the fade is scaled by the speed:
        // at speed 2, a fade of 0.3 starts when 0.6 of the clip is left.
        const double left = other->speed < 0 ? other->time : other->Length() - other->time;
        return WrapModeOf(*other) != WrapMode::Loop && left <= queued.seconds * std::abs(other->speed);
    });
}

void ClipPlayer::StartQueued() {
    for (auto next = queue.begin(); next != queue.end();) {
        const auto sameLayer = [&](const QueuedFade& other) { return other.state->layer == next->state->layer; };
        // Only the first fade queued on a layer may start. Once it has, its own clip is what the
        // next one waits for.
        if (std::any_of(queue.begin(), next, sameLayer) || !IsDue(*next)) {
            ++next;
            continue;
        }
        // This leaves the queue alone, unlike CrossFade, which would cancel the later fades and
        // invalidate the iterator.
        TakeOverLayer(*next->state, next->seconds);
        next = queue.erase(next);
    }
}

void ClipPlayer::Send(std::vector<DueEvent> due) {
    // A stable sort keeps events of the same moment in the order of the states and of their clips'
    // events.
    std::stable_sort(due.begin(), due.end(), [](const DueEvent& a, const DueEvent& b) { return a.moment < b.moment; });
    for (const DueEvent& next : due) {
        // A receiver of the event before may have destroyed this player.
        if (IsDestroyed()) return;
        for (const Ref<Component>& component : GetComponents<Component>()) {
            auto* receiver = dynamic_cast<ClipEventReceiver*>(component.Get());
            if (receiver) Log::Guarded([&] { receiver->OnClipEvent(next.event.function, next.event.text); });
        }
    }
}

}  // namespace engine

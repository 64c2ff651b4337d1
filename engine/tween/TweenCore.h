#pragma once
// The machinery behind the handles of Tween.h: tweens and sequences moved along their own
// timelines, and the per-runtime list of playing tweens that the tween module advances each frame.
// Only the tween library includes this.
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

// A time this close to a boundary counts as reaching it, so that ten steps of 0.1 s end a 1 s
// tween on the tenth frame although their sum falls a hair short of 1.
inline constexpr double kTimeEpsilon = 1e-9;
inline constexpr double kNever = -std::numeric_limits<double>::infinity();

class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    explicit TweenCore(Ease defaultEase) : ease(defaultEase) {}
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // --- settings ---
    Ease ease;
    double delay = 0;
    double duration = 0;  // one loop
    int loops = 1;        // -1: endless
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool snapping = false;
    bool autoKill = true;
    std::string id;
    bool hasTarget = false;
    Handle<Object> target;
    std::function<void()> onStart, onPlay, onUpdate, onComplete, onKill;

    // --- state ---
    bool nested = false;  // played by a sequence, not by the module
    std::weak_ptr<TweenCore> parent;
    bool started = false;
    bool playing = true;
    bool complete = false;
    bool killed = false;
    double position = 0;   // on its own timeline, the delay included
    int createdFrame = 0;  // roots start advancing in the frame after this one

    bool endless() const { return loops < 0 && duration > 0; }
    // The delay and every loop; infinite when endless.
    double FullLength() const;
    // Settings that place the tween on a timeline may change only before it starts or is placed.
    bool CanReshape(const char* what) const;

    // Moves the timeline to `time`. Crossing events forward fires their callbacks; a move back only
    // shows the values. `completing` ends the tween at `time`. A callback cannot move its own tween
    // again while it moves; a completing kill from one waits until the move is over.
    void MoveTo(double time, bool completing);
    // A root's frame step.
    void Advance(double dt);
    // Jumps to the end (of the current loop, when endless) and completes.
    void CompleteNow();
    void Kill(bool completeFirst);
    // Drops every function and child, so captured handles cannot keep a killed tween alive.
    virtual void Release();
    // Sequences visit their placed tweens.
    virtual void ForEachChild(const std::function<void(const std::shared_ptr<TweenCore>&)>&) const {}

    bool TargetGone() const { return hasTarget && !target; }
    // Whether the tween at the top of the nesting plays.
    bool RootPlaying() const;
    // A callback run safely: a failure is logged and play goes on.
    static void Fire(const std::function<void()>& callback, const char* what);

protected:
    struct LoopPoint {
        long long loop;
        double local;  // seconds into the loop
    };
    // Where a time after the delay falls. `atEnd` puts a loop boundary at the end of the loop
    // before it instead of the start of the next.
    LoopPoint Locate(double playTime, bool atEnd) const;
    // Linear progress through a loop, running back on a yoyo's return.
    double Progress(const LoopPoint& point) const;
    // Shows the tween at a point of its loops; `back` when the move went backward.
    virtual void Show(const LoopPoint& point, bool back) = 0;
    // The first arrival after the delay: reads start values. Returns false when the tween died.
    bool StartPlaying();
    virtual void Startup() {}
    virtual void KillChildren() {}

private:
    void Move(double time, bool completing);

    bool moving_ = false;
    bool killAfterMove_ = false;
};

// A single tween: its values are a function of the progress through a loop.
class TweenerCore : public TweenCore {
public:
    TweenerCore() : TweenCore(Ease::OutQuad) {}

protected:
    void Show(const LoopPoint& point, bool back) override;
    // Shows the value at linear progress p (0 to 1) through a loop; p is exactly 0 or 1 at the
    // ends, where the start and end values are set exactly.
    virtual void Apply(double p) = 0;
};

// A single tween that reads and writes its value through a getter and a setter.
template <class T>
class AccessorTweenCore : public TweenerCore {
protected:
    AccessorTweenCore(std::function<T()> getter, std::function<void(T)> setter)
        : getter_(std::move(getter)), setter_(std::move(setter)) {
        if (!getter_ || !setter_) throw std::invalid_argument("A tween needs a getter and a setter");
    }
    T Get() const { return getter_(); }
    void Set(const T& value) const { setter_(value); }
    void Release() override {
        getter_ = nullptr;
        setter_ = nullptr;
        TweenerCore::Release();
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
};

class SequenceCore final : public TweenCore {
public:
    SequenceCore() : TweenCore(Ease::Linear) {}

    struct Item {
        std::shared_ptr<TweenCore> tween;  // or
        std::function<void()> callback;
        double at = 0;
        double length = 0;  // the tween's delay and loops, fixed when placed
    };

    bool CanChange(const char* what) const;
    void Place(const std::shared_ptr<TweenCore>& tween, double at);
    void PlaceCallback(std::function<void()> callback, double at);
    void PlaceInterval(double seconds);
    double lastPlaced = 0;  // where a join starts

    void Release() override;
    void ForEachChild(const std::function<void(const std::shared_ptr<TweenCore>&)>& visit) const override;

private:
    void Show(const LoopPoint& point, bool back) override;
    void KillChildren() override;
    // The time the children see at a point of the sequence's own loop, through its ease.
    double ChildTime(const LoopPoint& point) const;
    void EnterLoop(long long loop);
    void MoveChildren(double to);
    void Forward(double to);
    void RenderBack(double to);
    void SyncRunning(double time);

    std::vector<Item> items_;
    long long loop_ = 0;
    double cursor_ = kNever;  // the children's time up to which events have fired in this loop
};

// The tweens of the current runtime.
class TweenRegistry {
public:
    static TweenRegistry& Current();
    TweenRegistry();
    ~TweenRegistry();
    TweenRegistry(const TweenRegistry&) = delete;
    TweenRegistry& operator=(const TweenRegistry&) = delete;

    void Add(const std::shared_ptr<TweenCore>& tween);
    void Bury(std::shared_ptr<TweenCore> tween);
    // One frame: every root made before this frame moves on by the frame's game time.
    void Update();
    // Drops every tween without callbacks: the runtime is ending.
    void Clear();

    // Every live tween, roots first in creation order, each followed by what it plays.
    void ForEach(const std::function<void(const std::shared_ptr<TweenCore>&)>& visit) const;
    int KillMatching(const std::function<bool(const TweenCore&)>& match, bool complete);

private:
    void Sweep();

    std::vector<std::shared_ptr<TweenCore>> roots_;
    std::vector<std::shared_ptr<TweenCore>> buried_;
    bool moduleRequested_ = false;
    double lastTime_;
};

// Wraps cores into handles and back.
struct TweenAccess {
    template <class H>
    static H Wrap(std::shared_ptr<TweenCore> core) {
        return H(std::move(core));
    }
    static TweenCore* Core(const Tween& tween) { return tween.core_.get(); }
    static std::shared_ptr<TweenCore> Shared(const Tween& tween) { return tween.core_; }
};

// Registers a new root tween with the current runtime and wraps it.
template <class H, class Core>
H Launch(std::shared_ptr<Core> core) {
    TweenRegistry::Current().Add(core);
    return TweenAccess::Wrap<H>(std::move(core));
}

}  // namespace engine::detail

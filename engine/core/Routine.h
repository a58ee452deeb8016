#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the frame loop.
//
//   Routine ClassExample::blink() {
//       co_await wait::seconds(0.03f);   // game time: halts while paused
//       co_await wait::fixedStep();      // the next physics step
//   }
//   auto h = startRoutine(blink());  ...  stopRoutine(h);
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind { None, Frame, FixedStep, Seconds, RealSeconds, EndOfFrame, Until };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;         // target time for Seconds / RealSeconds
    uint64_t issuedFrame = 0; // frame in which the wait began
    uint64_t issuedStep = 0;  // physics step count when the wait began
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine from another runs it as a child of the same owner; the parent
    // resumes once the child has finished.
    struct ChildAwaiter {
        Handle child;
        uint64_t id = 0;
        bool await_ready();
        void await_suspend(Handle parent);
        void await_resume() {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

private:
    Handle h_;
};

// A started routine; stopRoutine(handle) ends it. Empty when nothing was started.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace wait {

struct Awaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

Awaiter frame();              // the next frame's update phase
Awaiter fixedStep();          // after the next physics step
Awaiter seconds(float s);     // game time; halts while timeScale is 0
Awaiter realSeconds(float s); // real time
Awaiter endOfFrame();         // after this frame's drawing
struct UntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
UntilAwaiter until(std::function<bool()> predicate); // checked once a frame

} // namespace wait
} // namespace engine

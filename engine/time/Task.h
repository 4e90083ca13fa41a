#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct TaskRunner;

// What a suspended sequence waits for; checked once per frame after the update pass.
struct TaskWait {
    enum class Kind { None, ScaledSeconds, RealSeconds, NextFrame, Condition };
    Kind kind = Kind::None;
    double until = 0;          // end time on the scaled or unscaled clock
    long long issuedFrame = 0; // a wait never ends in the frame that issued it
    std::function<bool()> condition;
};

// A timed sequence: a C++20 coroutine that the scene resumes on the main thread.
// Start one with Component::StartCoroutine; inside, co_await WaitForSeconds, NextFrame,
// WaitUntil or another Task.
class [[nodiscard]] Task {
public:
    struct promise_type {
        TaskRunner* runner = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto c = h.promise().continuation) return c;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        // Always suspends: only the owner destroys a coroutine frame.
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Task() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a task runs it as a nested step of the awaiting sequence.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        handle_.promise().runner = awaiting.promise().runner;
        return handle_;
    }
    void await_resume() {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// The state of one running sequence, kept by its owner object.
struct TaskRunner {
    Task::Handle root;
    std::coroutine_handle<> current; // the innermost suspended frame
    TaskWait wait;
    const void* starter = nullptr; // the component that started it
    unsigned id = 0;
    bool running = false;
    bool dead = false;

    ~TaskRunner() {
        if (root) root.destroy();
    }
};

namespace detail {
// Records the wait of the innermost frame in its runner.
template <class P> void Suspend(std::coroutine_handle<P> h, TaskWait wait) {
    TaskRunner* r = h.promise().runner;
    r->current = h;
    r->wait = std::move(wait);
}
TaskWait MakeWait(TaskWait::Kind kind, double seconds);
} // namespace detail

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) const {
        detail::Suspend(h, detail::MakeWait(TaskWait::Kind::ScaledSeconds, seconds));
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) const {
        detail::Suspend(h, detail::MakeWait(TaskWait::Kind::RealSeconds, seconds));
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) const {
        detail::Suspend(h, detail::MakeWait(TaskWait::Kind::NextFrame, 0));
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        TaskWait w = detail::MakeWait(TaskWait::Kind::Condition, 0);
        w.condition = std::move(condition);
        detail::Suspend(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

} // namespace engine

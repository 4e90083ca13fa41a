#pragma once

namespace engine {

// Every write to a BodyField advances one clock. The world asks it before each step and query:
// while it stands still, no rigid-body setting or collider shape can have changed, and the
// bodies' fields need not be compared one by one.
class BodyFields {
public:
    static unsigned long long Version() { return version_; }

private:
    template <class T> friend class BodyField;
    static void Touch() { ++version_; }
    static inline unsigned long long version_ = 0;
};

// A plain field of a physics component: it reads as its value and is written by assignment,
// and each write is seen by the world's clock above.
template <class T> class BodyField {
public:
    using reflected_as = T;

    BodyField() = default;
    explicit BodyField(const T& value) : value_(value) {}
    BodyField(const BodyField&) = default;
    BodyField& operator=(const BodyField& other) { return *this = other.value_; }
    BodyField& operator=(const T& value) {
        value_ = value;
        BodyFields::Touch();
        return *this;
    }

    operator const T&() const { return value_; }
    const T& get() const { return value_; }

private:
    T value_{};
};

} // namespace engine

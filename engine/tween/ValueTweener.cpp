#include "engine/tween/ValueTweener.h"

#include <cmath>
#include <limits>

#include <type_traits>

namespace kestrel {

namespace {

template <class T>
constexpr bool kScalar = std::is_same_v<T, float> || std::is_same_v<T, int>;

template <class T>
constexpr int kComponents = kScalar<T> ? 1 : T::length();

// Copies the chosen components of `from` into `into`.
template <class T>
void CopyAxes(T& into, const T& from, unsigned axes) {
    if constexpr (kScalar<T>) {
        into = from;
    } else {
        for (int c = 0; c < kComponents<T>; ++c) {
            if ((axes & (1u << c)) != 0) into[c] = from[c];
        }
    }
}

template <class T>
bool AllAxes(unsigned axes) {
    if constexpr (kScalar<T>) {
        return true;
    } else {
        const unsigned all = (1u << kComponents<T>)-1u;
        return (axes & all) == all;
    }
}

// Whole-number animations work in double and land in the int range: a count-up to the largest
// amounts must neither overflow nor wrap round to a negative number.
int SaturatingInt(double value) {
    constexpr double lo = static_cast<double>(std::numeric_limits<int>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<int>::max());
    if (!(value >= lo)) return std::numeric_limits<int>::min();
    if (value >= hi) return std::numeric_limits<int>::max();
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

template <class T>
ValueTweener<T>::ValueTweener(TweenManager& manager, Getter getter, Setter setter, T end, float duration, unsigned axes)
    : Tweener(manager, duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end), axes_(axes) {}

template <class T>
void ValueTweener<T>::Write(const T& value) {
    if (AllAxes<T>(axes_)) {
        setter_(value);
        return;
    }
    T current = getter_();
    CopyAxes(current, value, axes_);
    setter_(current);
}

template <class T>
template <class V>
bool ValueTweener<T>::RetargetAs(const V& end) {
    if constexpr (std::is_same_v<T, V>) {
        if (!RewindForRetarget()) return false;
        end_ = end;
        return true;
    } else {
        return false;
    }
}

template <class T>
bool ValueTweener<T>::RetargetEnd(const Vec3& end) {
    return RetargetAs(end);
}

template <class T>
bool ValueTweener<T>::RetargetEnd(float end) {
    return RetargetAs(end);
}

template <class T>
bool ValueTweener<T>::StartupValues() {
    if (!hasManualStart_) start_ = getter_();
    if constexpr (std::is_same_v<T, int>) {
        if (isRelative_ && !isFrom_) end_ = SaturatingInt(static_cast<double>(start_) + end_);
        // The change itself may not fit an int (from the smallest to the largest); it is
        // taken from the two ends as each value is worked out.
        change_ = SaturatingInt(static_cast<double>(end_) - start_);
        return true;
    }
    if (isRelative_ && !isFrom_) {
        T relativeEnd = start_ + end_;
        CopyAxes(end_, relativeEnd, axes_);
    }
    change_ = T{};
    T change = end_ - start_;
    CopyAxes(change_, change, axes_);
    return true;
}

template <class T>
void ValueTweener<T>::Evaluate(float position) {
    const float eased = EaseAt(position);
    const int cycles = IncrementalCycles();
    if constexpr (std::is_same_v<T, int>) {
        // Amounts a float holds exactly are worked out in float, as every count-up always was;
        // larger ones in double, so that they neither lose their last digits nor wrap round.
        constexpr long long kExactInFloat = 1LL << 24;
        const long long base = static_cast<long long>(start_) + static_cast<long long>(change_) * cycles;
        const auto exact = [](long long v) { return v >= -kExactInFloat && v <= kExactInFloat; };
        if (exact(start_) && exact(end_) && exact(base) && exact(base + change_)) {
            Write(SaturatingInt(static_cast<float>(base) + static_cast<float>(change_) * eased));
        } else {
            const double change = static_cast<double>(end_) - static_cast<double>(start_);
            const double progress = static_cast<double>(cycles) + static_cast<double>(eased);
            Write(SaturatingInt(static_cast<double>(start_) + change * progress));
        }
    } else {
        T base = start_;
        if (cycles != 0) base += change_ * static_cast<float>(cycles);
        Write(base + change_ * eased);
    }
}

template <class T>
bool ValueTweener<T>::SetFrom(bool relative) {
    const T current = getter_();
    T from = end_;
    if (relative) {
        if constexpr (std::is_same_v<T, int>) {
            from = SaturatingInt(static_cast<double>(current) + end_);
        } else {
            from = current + end_;
        }
    }
    start_ = current;
    CopyAxes(start_, from, axes_);
    end_ = current;
    Write(start_);
    return true;
}

template class ValueTweener<float>;
template class ValueTweener<int>;
template class ValueTweener<Vec3>;
template class ValueTweener<Vec4>;

}  // namespace kestrel

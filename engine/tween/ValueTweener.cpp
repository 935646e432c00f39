#include "engine/tween/ValueTweener.h"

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
        const unsigned all = (1u << kComponents<T>) - 1u;
        return (axes & all) == all;
    }
}

}  // namespace

template <class T>
ValueTweener<T>::ValueTweener(TweenManager& manager, Getter getter, Setter setter, T end, float duration,
                              unsigned axes)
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
bool ValueTweener<T>::StartupValues() {
    if (!hasManualStart_) start_ = getter_();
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
        const int base = start_ + change_ * cycles;
        Write(Mathf::RoundToInt(static_cast<float>(base) + static_cast<float>(change_) * eased));
    } else {
        T base = start_;
        if (cycles != 0) base += change_ * static_cast<float>(cycles);
        Write(base + change_ * eased);
    }
}

template <class T>
bool ValueTweener<T>::SetFrom(bool relative) {
    const T current = getter_();
    T from = relative ? current + end_ : end_;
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

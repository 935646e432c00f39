#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/Tweener.h"

namespace kestrel {

// Which components of a vector or colour a tween changes; the others are read back live, so
// tweens on different axes of one property run side by side.
namespace TweenAxes {
inline constexpr unsigned X = 1, Y = 2, Z = 4, W = 8;
inline constexpr unsigned All = X | Y | Z | W;
}  // namespace TweenAxes

// Animates a float, an int (rounded half to even), a Vec3 or a colour through a getter and a
// setter.
template <class T>
class ValueTweener final : public Tweener {
public:
    using Getter = TweenFunction<T()>;
    using Setter = TweenFunction<void(T)>;

protected:
    bool StartupValues() override;
    void Evaluate(float position) override;
    bool SetFrom(bool relative) override;
    bool RetargetEnd(const Vec3& end) override;
    bool RetargetEnd(float end) override;

private:
    friend class TweenManager;

    ValueTweener(TweenManager& manager, Getter getter, Setter setter, T end, float duration,
                 unsigned axes = TweenAxes::All);
    void Write(const T& value);
    // Retargets when V is the animated type.
    template <class V>
    bool RetargetAs(const V& end);

    Getter getter_;
    Setter setter_;
    T start_{};
    T end_{};
    T change_{};
    unsigned axes_;
};

extern template class ValueTweener<float>;
extern template class ValueTweener<int>;
extern template class ValueTweener<Vec3>;
extern template class ValueTweener<Vec4>;

}  // namespace kestrel

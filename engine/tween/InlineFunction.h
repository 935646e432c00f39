/*
 * Stores a callable of any matching type in a fixed buffer and calls it through a table of plain
 * functions. The converting constructor chooses between InlineOps, where the buffer holds the
 * object, and HeapOps, where it holds an owning pointer. After that, copying, moving, calling and
 * destroying go through ops_ without knowing the type. A null ops_ means empty, and the buffer
 * must not be read then.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace kestrel {

// Left undefined, so only signatures of the form R(Args...) compile.
template <class Signature, std::size_t Capacity>
class InlineFunction;

// A copyable callable like std::function, but one that keeps a callable of up to `Capacity`
// bytes inside itself instead of on the heap (std::function keeps only 16 bytes of trivially
// copyable state). The tweens a game makes every frame carry their getters, setters and
// callbacks in these, so a lambda capturing a few pointers, a vector and a shared pointer never
// allocates. A larger callable still works; it goes to the heap.
template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}

    // Excluding InlineFunction itself matters: for a non-const source this template would
    // otherwise be a better match than the copy constructor and wrap the object in itself.
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    InlineFunction(F&& f) {
        // A null function pointer or an empty std::function makes an empty InlineFunction, so the
        // bool test reports it instead of the call failing inside.
        if constexpr (IsNullable<D>::value) {
            if (!f) return;
        }
        if constexpr (FitsInline<D>()) {
            ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
            ops_ = &InlineOps<D>::kTable;
        } else {
            *reinterpret_cast<D**>(storage_) = new D(std::forward<F>(f));
            ops_ = &HeapOps<D>::kTable;
        }
    }

    InlineFunction(const InlineFunction& other) {
        if (other.ops_ != nullptr) {
            other.ops_->copy(other.storage_, storage_);
            ops_ = other.ops_;
        }
    }
    InlineFunction(InlineFunction&& other) noexcept {
        if (other.ops_ != nullptr) {
            other.ops_->move(other.storage_, storage_);
            ops_ = other.ops_;
            // Destroys the moved-from object, which move leaves alive, and makes the source empty.
            other.Reset();
        }
    }
    InlineFunction& operator=(const InlineFunction& other) {
        if (this != &other) {
            // The copy may throw, so it is made before *this is changed; the move that follows
            // cannot throw.
            InlineFunction copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        // Without this test, a self-move would destroy the callable before reading it.
        if (this != &other) {
            Reset();
            if (other.ops_ != nullptr) {
                other.ops_->move(other.storage_, storage_);
                ops_ = other.ops_;
                other.Reset();
            }
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    ~InlineFunction() { Reset(); }

    R operator()(Args... args) const {
        if (ops_ == nullptr) throw std::bad_function_call();
        // The callable is invoked as non-const even through a const InlineFunction, so mutable
        // lambdas work and keep their changed state.
        return ops_->invoke(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
    }
    explicit operator bool() const noexcept { return ops_ != nullptr; }
    friend bool operator==(const InlineFunction& f, std::nullptr_t) noexcept { return f.ops_ == nullptr; }

private:
    struct Ops {
        R (*invoke)(unsigned char* storage, Args&&... args);
        void (*copy)(const unsigned char* from, unsigned char* to);
        // Leaves `from` to be destroyed.
        void (*move)(unsigned char* from, unsigned char* to) noexcept;
        void (*destroy)(unsigned char* storage) noexcept;
    };

    template <class T>
    struct IsNullable : std::bool_constant<std::is_pointer_v<T> || std::is_member_pointer_v<T>> {};
    template <class S>
    struct IsNullable<std::function<S>> : std::true_type {};

    template <class D>
    static constexpr bool FitsInline() {
        // A type whose move may throw goes to the heap whatever its size, because moves here are
        // noexcept and would terminate the program. With a Capacity of 48, a 40-byte lambda with a
        // nothrow move stays inline and a 64-byte one does not.
        return sizeof(D) <= Capacity && alignof(D) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<D>;
    }

    template <class D>
    struct InlineOps {
        // The buffer is declared as bytes, so std::launder is needed to get a valid pointer to the
        // object built in it.
        static D& Get(unsigned char* s) { return *std::launder(reinterpret_cast<D*>(s)); }
        static R Invoke(unsigned char* s, Args&&... args) { return std::invoke(Get(s), std::forward<Args>(args)...); }
        static void Copy(const unsigned char* from, unsigned char* to) {
            ::new (static_cast<void*>(to)) D(Get(const_cast<unsigned char*>(from)));
        }
        static void Move(unsigned char* from, unsigned char* to) noexcept {
            ::new (static_cast<void*>(to)) D(std::move(Get(from)));
        }
        static void Destroy(unsigned char* s) noexcept { Get(s).~D(); }
        static constexpr Ops kTable{&Invoke, &Copy, &Move, &Destroy};
    };

    template <class D>
    struct HeapOps {
        static D*& Get(unsigned char* s) { return *reinterpret_cast<D**>(s); }
        static R Invoke(unsigned char* s, Args&&... args) { return std::invoke(*Get(s), std::forward<Args>(args)...); }
        static void Copy(const unsigned char* from, unsigned char* to) {
            // Copies the callable itself, so two functions never own the same heap object.
            Get(to) = new D(*Get(const_cast<unsigned char*>(from)));
        }
        static void Move(unsigned char* from, unsigned char* to) noexcept {
            Get(to) = Get(from);
            // Ownership moves with the pointer; the source's later destroy then deletes null,
            // which does nothing.
            Get(from) = nullptr;
        }
        static void Destroy(unsigned char* s) noexcept { delete Get(s); }
        static constexpr Ops kTable{&Invoke, &Copy, &Move, &Destroy};
    };

    void Reset() noexcept {
        if (ops_ != nullptr) ops_->destroy(storage_);
        // Clearing ops_ keeps a second Reset, such as the destructor's, from destroying the
        // callable again.
        ops_ = nullptr;
    }

    // Never smaller than a pointer, so HeapOps fits even with a tiny Capacity. FitsInline still
    // compares against Capacity: with 4, a 6-byte callable goes to the heap although the buffer
    // has room.
    alignas(std::max_align_t) unsigned char storage_[Capacity < sizeof(void*) ? sizeof(void*) : Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace kestrel

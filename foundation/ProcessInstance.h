#pragma once
// Holder of one process-wide instance. The start-up list creates and frees it explicitly; the
// holder itself is trivially destructible, so no destructor runs at exit in an order that
// depends on how translation units were initialised.

#include <memory>
#include <type_traits>
#include <utility>

namespace vlk {

template <class T>
class TProcessInstance {
public:
    constexpr TProcessInstance() noexcept = default;
    TProcessInstance(const TProcessInstance&) = delete;
    TProcessInstance& operator=(const TProcessInstance&) = delete;

    template <class... TArgs>
    T& Create(TArgs&&... Args)
    {
        Reset(std::make_unique<T>(std::forward<TArgs>(Args)...));
        return *FInstance;
    }
    // Takes over an instance made elsewhere (tests hand in their own).
    void Reset(std::unique_ptr<T> Instance) noexcept
    {
        Free();
        FInstance = Instance.release();
    }
    void Free() noexcept
    {
        delete FInstance;
        FInstance = nullptr;
    }

    T* get() const noexcept { return FInstance; }
    T* operator->() const noexcept { return FInstance; }
    T& operator*() const noexcept { return *FInstance; }
    explicit operator bool() const noexcept { return FInstance != nullptr; }

private:
    T* FInstance = nullptr;
};

}  // namespace vlk

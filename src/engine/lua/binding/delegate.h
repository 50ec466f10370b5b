#pragma once

#include "engine/lua/binding/describe.h"

namespace engine {

class LuaDelegate;

/// A callback type as the scripts know it, such as "System.Action_int".
struct LuaCallbackType {
    std::string name;
    /// Equal for types with the same parameters and result; see lua::Signature.
    const std::type_info* signature = nullptr;
    int parameterCount = 0;
    /// Pushes the value at `index` as the result type has it, or that type's zero for index 0. Null without a result.
    void (*pushResult)(LuaStack& stack, int index) = nullptr;
    /// The result, then the parameters, for the reference of the API.
    std::span<const lua::Describer> types;
    /// What its constructor gives for nil; made on first use.
    mutable std::shared_ptr<const LuaDelegate> noOp;
};

/// The target of a callback into a script: a function, and perhaps a table to pass first. All callbacks made from the
/// same pair share one target. One without a function does nothing and gives zero.
struct LuaCallbackDelegate : std::enable_shared_from_this<LuaCallbackDelegate> {
    LuaFunctionRef func;
    LuaTableRef self;
    /// Whether `self` is passed, which it then is even when absent.
    bool withSelf = false;
    /// That of the type which the target was first made for.
    const std::type_info* signature = nullptr;
    /// Set where the target only stands for a whole list that C++ holds as one callback; `func` is the list's handle.
    std::shared_ptr<const LuaDelegate> list;

    template <class R, class... Args>
    R Call(const Args&... args) const {
        if (!func) return R();
        return withSelf ? func.Call<R>(self, args...) : func.Call<R>(args...);
    }

    /// Whether both call the same function on the same table.
    bool Matches(const LuaCallbackDelegate& other) const;

    /// The identity of the callbacks that hold this target, and the way back from it; null for any other identity.
    CallbackIdentity Identity() const;
    static std::shared_ptr<const LuaCallbackDelegate> Of(const CallbackIdentity& identity);
};

/// What a script holds for a callback or an event: a list of calls that never changes. Null stands for the empty list.
class LuaDelegate {
public:
    using Pointer = std::shared_ptr<const LuaDelegate>;

    /// A script's target, or else a C++ Callback.
    struct Entry {
        std::shared_ptr<const LuaCallbackDelegate> target;
        std::shared_ptr<const void> native;
        const std::type_info* nativeType = nullptr;
        lua::Form nativeForm;
        CallbackIdentity identity;
    };

    LuaDelegate(std::shared_ptr<const LuaCallbackType> type, std::vector<Entry> entries)
        : type(std::move(type)), entries(std::move(entries)) {}

    /// An absent function gives the type's no-op. Throws LuaError while the function has a target of another signature.
    static Pointer Create(const std::shared_ptr<const LuaCallbackType>& type, const LuaFunctionRef& func,
                          const LuaTableRef& self = {}, bool withSelf = false);
    /// Throws LuaError for lists of different types.
    static Pointer Combine(const Pointer& first, const Pointer& second);
    /// Each finds the first callback that matches, and leaves out the last entry equal to that one.
    static Pointer Remove(const Pointer& list, const Pointer& removed);
    static Pointer Remove(const Pointer& list, const LuaFunctionRef& func);

    const LuaCallbackType& Type() const { return *type; }
    const std::vector<Entry>& Entries() const { return entries; }

    /// Calls each entry with the values on the stack, and pushes the result of the last one.
    int Invoke(LuaStack& stack) const;

    // The halves of the conversions below that need no template.

    /// Whether the value is nil, a function, or a handle of the type that the running member takes.
    static bool Is(LuaStack& stack, int index, const std::type_info& signature);
    static Pointer Get(LuaStack& stack, int index, const std::type_info& signature);
    static void Push(LuaStack& stack, std::vector<Entry> entries, const std::type_info& signature);
    /// A target that calls these entries of this list.
    std::shared_ptr<const LuaCallbackDelegate> AsTarget(LuaStack& stack, std::span<const Entry> some) const;

private:
    static Pointer WithoutLast(const Pointer& list, const CallbackIdentity& identity);

    std::shared_ptr<const LuaCallbackType> type;
    std::vector<Entry> entries;
};

namespace lua {

template <class R>
void PushResult(LuaStack& stack, int index) {
    stack.Push(index > 0 ? stack.Get<R>(index) : R());
}

template <class R, class... Args>
struct CallbackTypes {
    static constexpr Describer types[] = {&DescribeType<R>, &DescribeType<Args>...};
};

template <class R, class... Args>
LuaCallbackType DescribeCallback(std::string_view name, R (*)(Args...)) {
    LuaCallbackType type{std::string(name), &SignatureOf<R, Args...>(), sizeof...(Args)};
    type.types = CallbackTypes<R, Args...>::types;
    if constexpr (!std::is_void_v<R>) type.pushResult = &PushResult<R>;
    return type;
}

template <class R, class... Args>
struct Converter<Callback<R(Args...)>> {
    using Native = Callback<R(Args...)>;

    static const std::type_info& Key() { return SignatureOf<R, Args...>(); }

    static bool Is(LuaStack& stack, int index) { return LuaDelegate::Is(stack, index, Key()); }

    static Native Get(LuaStack& stack, int index) {
        const LuaDelegate::Pointer list = LuaDelegate::Get(stack, index, Key());
        return list ? FromEntries(stack, *list, list->Entries()) : nullptr;
    }

    static void Push(LuaStack& stack, const Native& callback) { PushAll(stack, {&callback, 1}); }

    static Native FromEntries(LuaStack& stack, const LuaDelegate& list, std::span<const LuaDelegate::Entry> entries) {
        if (entries.size() == 1 && entries[0].native && *entries[0].nativeType == typeid(Native)) {
            return *static_cast<const Native*>(entries[0].native.get());
        }
        const std::shared_ptr<const LuaCallbackDelegate> target = list.AsTarget(stack, entries);
        return Native(target->Identity(), [target](Args... args) { return target->template Call<R>(args...); });
    }

    static void PushAll(LuaStack& stack, std::span<const Native> callbacks) {
        std::vector<LuaDelegate::Entry> entries;
        for (const Native& callback : callbacks) {
            if (!callback || callback.IsDead()) continue;
            const Native* copy = new Native(callback);
            std::shared_ptr<const void> owner(static_cast<const void*>(copy), &Delete);
            entries.push_back({nullptr, std::move(owner), &typeid(Native),
                               Glue<const Native*, R, Args...>::MakeForm(copy), callback.Identity()});
        }
        LuaDelegate::Push(stack, std::move(entries), Key());
    }

private:
    static void Delete(const void* callback) { delete static_cast<const Native*>(callback); }
};

template <class... Args>
struct Converter<Event<Args...>> {
    using Handlers = Converter<Callback<void(Args...)>>;

    static bool Is(LuaStack& stack, int index) { return Handlers::Is(stack, index); }

    static Event<Args...> Get(LuaStack& stack, int index) {
        Event<Args...> event;
        if (const LuaDelegate::Pointer list = LuaDelegate::Get(stack, index, Handlers::Key())) {
            for (const LuaDelegate::Entry& entry : list->Entries()) {
                event.Add(Handlers::FromEntries(stack, *list, {&entry, 1}));
            }
        }
        return event;
    }

    static void Push(LuaStack& stack, const Event<Args...>& event) { Handlers::PushAll(stack, event.Handlers()); }
};

}  // namespace lua
}  // namespace engine

/*
 * Implements the callback lists that scripts hold, and the way of callbacks between scripts and
 * C++. A list is immutable: combining and removing build a new one, and ListOf() turns an empty
 * result into null. Invoke() runs the entries over the same arguments, script targets through
 * CallTarget() and C++ callbacks through their stored form. An identity that carries the address
 * of scriptMark lets Push() recognise a script's own target coming back from C++ and unwrap it,
 * while AsTarget() does the wrapping.
 */
#include "engine/lua/binding/delegate.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/lua/runtime/state.h"

namespace engine {
namespace {

/// Its address marks the identities of script callbacks.
const char scriptMark = 0;

LuaDelegate::Entry EntryOf(std::shared_ptr<const LuaCallbackDelegate> target) {
    // Read first, because the next line moves `target` away.
    const CallbackIdentity identity = target->Identity();
    return {.target = std::move(target), .identity = identity};
}

LuaDelegate::Pointer ListOf(std::shared_ptr<const LuaCallbackType> type, std::vector<LuaDelegate::Entry> entries) {
    // Invoke() reports a result whenever the type has one, which holds because a list made here
    // has at least one entry.
    return entries.empty() ? nullptr : std::make_shared<const LuaDelegate>(std::move(type), std::move(entries));
}

const LuaDelegate* HandleAt(LuaStack& stack, int index) {
    return static_cast<const LuaDelegate*>(stack.FindHandle(index, typeid(LuaDelegate)));
}

std::shared_ptr<const LuaCallbackType> ExpectedType(LuaStack& stack, const std::type_info& signature) {
    // Types with different names can share a signature, so the type noted on the stack goes along
    // to choose between them.
    return stack.GetState().callbacks.TypeFor(signature, stack.CallbackType());
}

/// Calls with the first `count` values of the stack, and pushes the result if there is one.
void CallTarget(LuaStack& stack, int count, const LuaCallbackDelegate& target, const LuaCallbackType& type) {
    if (!target.func) {
        if (type.pushResult) type.pushResult(stack, 0);
        return;
    }
    stack.PushTable();
    const int holder = stack.Top();
    {
        // The visit clears the stack behind it, so the result leaves through a table.
        lua::Visit visit(stack.GetState());
        target.func.Push(visit.stack);
        if (target.withSelf) target.self.Push(visit.stack);
        for (int i = 1; i <= count; ++i) visit.stack.PushCopy(i);
        // The function, perhaps the table, and the copied arguments were pushed in this order, as
        // a Lua call expects them.
        const int result = visit.Call();
        if (!type.pushResult) return;
        // If the top is 6, the converted result lands at 7, the holder's copy at 8 and the
        // result's copy at 9, from where it is stored as item 1.
        const int last = visit.stack.Top();
        type.pushResult(visit.stack, result);
        visit.stack.PushCopy(holder);
        visit.stack.PushCopy(last + 1);
        visit.stack.StoreItem(1);
    }
    stack.PushItem(holder, 1);
}

}  // namespace

bool LuaCallbackDelegate::Matches(const LuaCallbackDelegate& other) const {
    // Targets without a function match just themselves, or else any two no-ops would be equal.
    return this == &other || (func && func == other.func && self == other.self);
}

CallbackIdentity LuaCallbackDelegate::Identity() const {
    return {this, {reinterpret_cast<std::uintptr_t>(&scriptMark)}};
}

std::shared_ptr<const LuaCallbackDelegate> LuaCallbackDelegate::Of(const CallbackIdentity& identity) {
    if (identity.code[0] != reinterpret_cast<std::uintptr_t>(&scriptMark)) return nullptr;
    // The identity holds a bare pointer, so the callback that it came from must still keep the
    // target alive.
    return static_cast<const LuaCallbackDelegate*>(identity.target)->shared_from_this();
}

LuaDelegate::Pointer LuaDelegate::Create(const std::shared_ptr<const LuaCallbackType>& type, const LuaFunctionRef& func,
                                         const LuaTableRef& self, bool withSelf) {
    if (func) return ListOf(type, {EntryOf(func.GetState().callbacks.TargetFor(*type, func, self, withSelf))});
    // The no-op is made once per type, so its identity stays the same and Remove() can find it
    // again by that.
    if (!type->noOp) type->noOp = ListOf(type, {EntryOf(std::make_shared<LuaCallbackDelegate>())});
    return type->noOp;
}

LuaDelegate::Pointer LuaDelegate::Combine(const Pointer& first, const Pointer& second) {
    if (!first || !second) return first ? first : second;
    // Types are compared by address, so an equal signature is not enough.
    if (first->type != second->type) {
        throw LuaError(fmt::format("cannot add a {} to a {}", second->type->name, first->type->name));
    }
    std::vector<Entry> both = first->entries;
    both.insert(both.end(), second->entries.begin(), second->entries.end());
    return ListOf(first->type, std::move(both));
}

LuaDelegate::Pointer LuaDelegate::Remove(const Pointer& list, const Pointer& removed) {
    if (!removed) throw LuaError("cannot remove nil from a callback list");
    Pointer rest = list;
    for (const Entry& unwanted : removed->entries) {
        const bool isScript = unwanted.target && unwanted.target->func;
        // Tests the list as it was passed. One that runs empty during the loop ends quietly at the
        // next line, and removing a C++ callback from nil gives nil.
        if (!list && isScript) throw LuaError("cannot remove a callback from nil");
        if (!rest) break;
        const auto match = std::find_if(rest->entries.begin(), rest->entries.end(), [&](const Entry& entry) {
            // Script entries are compared by function and table, C++ callbacks and no-ops by
            // identity.
            return isScript ? entry.target && entry.target->Matches(*unwanted.target)
                            : entry.identity == unwanted.identity;
        });
        // Taking [A] from [A, B, A] finds the first A, drops the last one and leaves [A, B].
        if (match != rest->entries.end()) rest = WithoutLast(rest, match->identity);
    }
    return rest;
}

LuaDelegate::Pointer LuaDelegate::Remove(const Pointer& list, const LuaFunctionRef& func) {
    if (!func) throw LuaError("cannot remove nil from a callback list");
    if (!list) throw LuaError("cannot remove a callback from nil");
    for (const Entry& entry : list->entries) {
        // The table is not compared, so a function bound to any table matches. Without a match the
        // same list is returned.
        if (entry.target && entry.target->func == func) return WithoutLast(list, entry.identity);
    }
    return list;
}

LuaDelegate::Pointer LuaDelegate::WithoutLast(const Pointer& list, const CallbackIdentity& identity) {
    std::vector<Entry> rest = list->entries;
    const auto last = std::find_if(rest.rbegin(), rest.rend(), [&](const Entry& e) { return e.identity == identity; });
    // `identity` must be in the list, or this would step past its end. A reverse iterator's base
    // lies one behind its element: for a match at position 2 it is 3, and stepping once more gives
    // 2.
    rest.erase(std::next(last).base());
    return ListOf(list->type, std::move(rest));
}

int LuaDelegate::Invoke(LuaStack& stack) const {
    const int count = stack.Top();
    if (count != type->parameterCount) lua::ThrowWrongCount(count);
    for (const Entry& entry : entries) {
        // Drops what the previous entry left above the arguments, so every entry sees the same
        // values and the last result alone remains.
        stack.Pop(stack.Top() - count);
        if (entry.target) {
            CallTarget(stack, count, *entry.target, *type);
        } else {
            entry.nativeForm.call(stack, entry.nativeForm.code);
        }
    }
    return type->pushResult ? 1 : 0;
}

bool LuaDelegate::Is(LuaStack& stack, int index, const std::type_info& signature) {
    if (stack.Kind(index) == LuaKind::Nil || stack.Kind(index) == LuaKind::Function) return true;
    const LuaDelegate* handle = HandleAt(stack, index);
    // Handles must have the very type expected, whereas a function passes unchecked, because Get()
    // makes a list of the right type from it.
    return handle && handle->type == ExpectedType(stack, signature);
}

LuaDelegate::Pointer LuaDelegate::Get(LuaStack& stack, int index, const std::type_info& signature) {
    if (stack.Kind(index) == LuaKind::Nil) return nullptr;
    const std::shared_ptr<const LuaCallbackType> type = ExpectedType(stack, signature);
    if (stack.Kind(index) == LuaKind::Function) return Create(type, LuaFunctionRef(stack, index));
    if (!Is(stack, index, signature)) stack.Mismatch(index, type->name);
    return stack.Get<Pointer>(index);
}

void LuaDelegate::Push(LuaStack& stack, std::vector<Entry> entries, const std::type_info& signature) {
    std::vector<Entry> unfolded;
    for (Entry& entry : entries) {
        // A script's target that went through C++ comes back as itself, not as a C++ callback
        // around it. One that stood for a list [A, B] is replaced by A and B.
        const std::shared_ptr<const LuaCallbackDelegate> target = LuaCallbackDelegate::Of(entry.identity);
        if (target && target->list) {
            unfolded.insert(unfolded.end(), target->list->entries.begin(), target->list->entries.end());
        } else {
            unfolded.push_back(target ? EntryOf(target) : std::move(entry));
        }
    }
    if (unfolded.empty()) return stack.PushNil();
    stack.Push(ListOf(ExpectedType(stack, signature), std::move(unfolded)));
}

std::shared_ptr<const LuaCallbackDelegate> LuaDelegate::AsTarget(LuaStack& stack, std::span<const Entry> some) const {
    // A single script target keeps its own identity, so C++ can recognise the same callback when
    // it is passed again.
    if (some.size() == 1 && some[0].target) return some[0].target;

    auto target = std::make_shared<LuaCallbackDelegate>();
    target->list = ListOf(type, {some.begin(), some.end()});
    stack.Push(target->list);
    // The reference is to the list's handle, so calling `func` runs the whole list. The handle has
    // to be pushed first for the reference to be taken.
    target->func = LuaFunctionRef(stack, stack.Top());
    stack.Pop();
    return target;
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// What the scripts of a state can reach, as the binding knows it, for the reference page of the API. Types read as
/// the scripts see them: "integer", "number", "string", "{Text}" for a list, "Text?" where nil may stand.
struct LuaApi {
    enum class Kind {
        /// `forms` gives the overloads.
        Function,
        Constructor,
        /// A function that reads its arguments itself, so its forms are unknown.
        Native,
        /// `type`, `readable` and `writable` say what it is; on an object unless `isStatic`.
        Variable,
        /// A number, or a value of an enumeration; `type` holds it as text.
        Constant,
    };

    struct Member {
        std::string name;
        Kind kind = Kind::Function;
        /// One way to call a function: "(integer, boolean = false) -> Text?".
        struct Form {
            std::string text;
            /// Called on an object, with a colon.
            bool onObject = false;
        };

        /// One for each overload, in the order they are tried.
        std::vector<Form> forms;
        std::string type;
        bool readable = false;
        bool writable = false;
        bool isStatic = false;
    };

    /// A class, a static library, a module, or the values of an enumeration.
    struct Table {
        /// From the global table down, such as "Engine.SceneObject"; empty for the global table itself.
        std::string path;
        bool isClass = false;
        /// The path of the base class, if it has one.
        std::string base;
        /// Further paths of the same class.
        std::vector<std::string> aliases;
        /// In name order.
        std::vector<Member> members;
    };

    struct Enumeration {
        /// The path of its table, or else the name of its C++ type.
        std::string name;
        /// The values that have names, by number.
        std::vector<std::pair<std::int64_t, std::string>> values;
    };

    struct CallbackType {
        std::string name;
        /// Its parameters and result: "(integer, Text) -> boolean".
        std::string form;
    };

    /// In path order.
    std::vector<Table> tables;
    std::vector<Enumeration> enumerations;
    /// In the order of their definition, which decides the type that a member of a shared signature takes.
    std::vector<CallbackType> callbackTypes;
};

}  // namespace engine

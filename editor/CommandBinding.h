#pragma once
// A command's event bound with its help number, so that the help-pointer check runs in one place
// before every handler instead of as each handler's first line: in help-pointer mode the command
// shows its topic and does not run; otherwise it runs, its number noted meanwhile for F1 in the
// dialogs it opens.
//
//     BindCommand(Form, Close1->OnClick, HelpContexts::Close1Click,
//                 Handler(this, &TDocuments::Close1Click));

#include "editor/CommandHelp.h"
#include "editor/CorvaletForm.h"

#include <functional>
#include <type_traits>
#include <utility>

template <typename... TArgs>
void BindCommand(THTMLEMainForm& form, std::function<void(TArgs...)>& event, THelpContext number,
                 std::type_identity_t<std::function<void(TArgs...)>> handler) {
    event = [&form, number, handler = std::move(handler)](TArgs... args) {
        const TCommandHelpScope topic(static_cast<int>(number));
        if (!form.HandleHelpPointer(number))
            handler(std::forward<TArgs>(args)...);
    };
}

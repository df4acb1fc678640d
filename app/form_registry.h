#pragma once

#include "app/form.h"

#include <functional>
#include <typeindex>

// The default instances of the forms. A form is loaded on its first use (Show, or a read
// or write of Visible, which loads it hidden) and runs its form_load then; Unload runs its
// Form_QueryUnload and destroys it, and a later use builds it afresh. When the last form
// is unloaded, the program ends.
namespace skribal::forms {

namespace detail {
Form* find(std::type_index type);
void adopt(std::type_index type, Form* form);
} // namespace detail

template <class F> bool isLoaded() {
    return detail::find(typeid(F)) != nullptr;
}

// The default instance, loaded hidden if it is not loaded.
template <class F> F& instance() {
    if (Form* form = detail::find(typeid(F)))
        return static_cast<F&>(*form);
    auto* form = new F();
    detail::adopt(typeid(F), form);
    form->form_load();
    return *form;
}

void show(Form& form);
template <class F> void Show() {
    show(instance<F>());
}

template <class F> bool Visible() {
    return instance<F>().isVisible();
}
template <class F> void setVisible(bool visible) {
    F& form = instance<F>();
    if (visible)
        show(form);
    else
        form.hide();
}

// Unloads the form if it is loaded; does nothing otherwise.
void unload(Form* form);
template <class F> void Unload() {
    unload(detail::find(typeid(F)));
}

// What happens when the last form is unloaded: the program quits (set at start-up).
void setOnLastFormUnloaded(std::function<void()> handler);

// The number of loaded forms.
int loadedCount();

} // namespace skribal::forms

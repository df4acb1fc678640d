#include "app/form_registry.h"

#include <QPointer>

#include <map>

namespace skribal::forms {
namespace {

std::map<std::type_index, QPointer<Form>>& loadedForms() {
    static std::map<std::type_index, QPointer<Form>> forms;
    return forms;
}

std::function<void()>& lastFormUnloaded() {
    static std::function<void()> handler;
    return handler;
}

} // namespace

namespace detail {

Form* find(std::type_index type) {
    auto& forms = loadedForms();
    const auto it = forms.find(type);
    if (it == forms.end())
        return nullptr;
    if (it->second.isNull()) { // destroyed behind the registry's back
        forms.erase(it);
        return nullptr;
    }
    return it->second.data();
}

void adopt(std::type_index type, Form* form) {
    loadedForms()[type] = form;
}

} // namespace detail

void show(Form& form) {
    form.show();
    form.raise();
    form.activateWindow();
}

void unload(Form* form) {
    if (!form)
        return;
    auto& forms = loadedForms();
    auto it = std::find_if(forms.begin(), forms.end(),
                           [form](const auto& entry) { return entry.second == form; });
    if (it == forms.end())
        return;
    form->Form_QueryUnload();
    // The query-unload may have unloaded other forms; look the entry up again.
    it = std::find_if(forms.begin(), forms.end(),
                      [form](const auto& entry) { return entry.second == form; });
    if (it != forms.end())
        forms.erase(it);
    form->hide();
    // Destroyed once control is back in the event loop: the unload may come from a
    // handler of one of the form's own controls.
    form->deleteLater();
    std::erase_if(forms, [](const auto& entry) { return entry.second.isNull(); });
    if (forms.empty() && lastFormUnloaded())
        lastFormUnloaded()();
}

void setOnLastFormUnloaded(std::function<void()> handler) {
    lastFormUnloaded() = std::move(handler);
}

int loadedCount() {
    auto& forms = loadedForms();
    std::erase_if(forms, [](const auto& entry) { return entry.second.isNull(); });
    return static_cast<int>(forms.size());
}

} // namespace skribal::forms

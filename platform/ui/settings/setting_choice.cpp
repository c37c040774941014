/*
 * Holds the choice as an index into the option strings and keeps it in step with the store.
 * Enabling looks the stored text up among the options and writes nothing back; a step wraps the
 * index, stores and saves the option, then refreshes the label and runs the bindings.
 */
#include "ui/settings/setting_choice.h"

#include "engine/core/settings_store.h"
#include "ui/widgets/text.h"

#include <string>

namespace engine {

int SettingChoice::indexOf(const std::string& option) const {
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i] == option) return static_cast<int>(i);
    return -1;
}

const std::string& SettingChoice::chosen() const {
    static const std::string none;
    return index_ >= 0 && index_ < static_cast<int>(options.size()) ? options[index_] : none;
}

void SettingChoice::onEnable() {
    std::string stored = defaultValue;
    if (SettingsStore::HasKey(setting))
        stored =
            integer ? std::to_string(SettingsStore::GetInt(setting, 0)) : SettingsStore::GetString(setting);
    index_ = indexOf(stored);
    // indexOf gives -1 for a default that is no option either, and the max turns that into the
    // first option. show() relies on this: it checks the index against the upper end of labels
    // only.
    if (index_ < 0) index_ = std::max(0, indexOf(defaultValue));
    show();
}

void SettingChoice::choose(int index) {
    if (options.empty()) return;
    // Previous adds the option count first because % keeps a negative sign: with three options,
    // index 0 steps back to 2, and Next from 2 passes 3, which wraps to 0.
    index_ = index % static_cast<int>(options.size());
    const std::string& option = options[index_];
    if (!setting.empty()) {
        if (integer) {
            int v = 0;
            try {
                v = std::stoi(option);
            } catch (...) {
                v = 0; // scene data; an option that is no number stores 0
            }
            SettingsStore::SetInt(setting, v);
        } else {
            SettingsStore::SetString(setting, option);
        }
        SettingsStore::Save();
    }
    show();
    onValueChanged.invoke();
}

void SettingChoice::show() {
    Text* text = valueText.get();
    if (!text || options.empty()) return;
    text->text = index_ < static_cast<int>(labels.size()) ? labels[index_] : options[index_];
}

void SettingChoice::reflect(ClassBuilder<SettingChoice>& c) {
    c.field("setting", &SettingChoice::setting)
        .field("options", &SettingChoice::options)
        .field("labels", &SettingChoice::labels)
        .field("defaultValue", &SettingChoice::defaultValue)
        .field("integer", &SettingChoice::integer)
        .field("valueText", &SettingChoice::valueText)
        .field("onValueChanged", &SettingChoice::onValueChanged)
        .method("Next", &SettingChoice::Next)
        .method("Previous", &SettingChoice::Previous);
}

} // namespace engine

#pragma once
// The language of the game's texts, chosen once at start before anything is built: --lang
// when given, else the environment as gettext reads it (Platform::Translation).
#include <string>

namespace Client::App {

// False, with the reason in `refusal`, for a --lang the game has no translation for. A
// catalogue that cannot be read leaves the texts in English: true, with the reason in
// `warning`.
bool ChooseLanguage(const std::string& option, std::string* refusal, std::string* warning);

}  // namespace Client::App

#pragma once
// Opening addresses, folders and files with the desktop's own programs (the web browser, the
// file manager, the text editor), through xdg-open as QDesktopServices does it. Tests replace
// the opener, so that nothing starts on the test machine.
#include <QUrl>
#include <functional>

namespace qor {

bool OtworzAdres(const QUrl& adres);
// A local folder or file.
bool OtworzSciezke(const QString& sciezka);
// Replaces the opener (an empty function restores the desktop's).
void UstawOtwieranie(std::function<bool(const QUrl&)> f);
// Whether the opener was replaced (tests).
bool OtwieranieZastapione();

} // namespace qor

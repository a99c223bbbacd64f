#pragma once
// The setup tools: registers the windows of the switches "/instaluj" and "/usuwator", the
// uninstaller for the windows that open it (the About window, the installer), the desktop
// shortcut check of "/pierwszyraz", and the program's fonts in the start and end hooks.
namespace qor::setup {

void ZarejestrujNarzedziaInstalacji();

} // namespace qor::setup

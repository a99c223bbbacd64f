#pragma once
// The menu layout file (in $XDG_CONFIG_HOME/menus/applications-merged) that puts a submenu of the
// family's programs into the user's applications menu: written by the shortcuts of the setup tools
// and by the update for the programs it keeps.
#include <QString>
#include <QStringList>

namespace qor::app {

// `podmenu` names the nested submenus from the top ("Programy QOR", then "Zachowane"); the
// innermost takes the desktop entries of `kategoria`; `katalog`, when given, is the .directory file
// that names the first. The names go in as text (escaped). No document type line: the desktops'
// menu readers take the root element, and the file carries no address to fetch.
QString XmlMenuScalonego(const QStringList& podmenu, const QString& kategoria, const QString& katalog = QString());

} // namespace qor::app

#pragma once
// What the self-installer and the first-run shortcut check wrote, so that the uninstaller removes
// exactly that and nothing else: one line per file ("plik", tab, path) and per folder the
// installer made its target ("folder", tab, path), in $XDG_CONFIG_HOME/qor/zainstalowane.txt.
#include <QString>
#include <QStringList>

namespace qor::setup {

QString PlikZapisuInstalacji();
// Appends a path (once) of the given sort: "plik" or "folder".
void OdnotujZainstalowany(const QString& sciezka, const QString& rodzaj = QStringLiteral("plik"));
// The recorded paths of one sort, in the order they were recorded.
QStringList Zainstalowane(const QString& rodzaj = QStringLiteral("plik"));
// Forgets the record (after the uninstaller removed what it lists).
void ZapomnijInstalacje();

// The list of installed files of a tree (paths relative to its root, as the install rules write it
// into share/okrevia/pliki-instalacji.txt); empty when `korzen` has none. Absolute paths and paths
// leaving the root are left out.
inline constexpr const char* kManifestInstalacji = "share/okrevia/pliki-instalacji.txt";
QStringList ManifestInstalacji(const QString& korzen);

} // namespace qor::setup

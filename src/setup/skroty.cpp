#include "setup/skroty.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/aplikacja.h"
#include "app/menu_pulpitu.h"
#include "app/nazwa_aplikacji.h"
#include "persistence/komunikaty.h"
#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"
#include "persistence/zapis.h"
#include "persistence/blad.h"
#include "setup/szukanie.h"
#include "setup/zapis_instalacji.h"

namespace qor::setup {

QString NazwaPlikuSkrotu(const QString& produkt)
{
    QString n;
    for (const QChar c : produkt.trimmed()) {
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.')) n += c;
        else n += QLatin1Char('-');
    }
    while (n.startsWith(QLatin1Char('.')) || n.startsWith(QLatin1Char('-'))) n.remove(0, 1);
    if (n.isEmpty()) n = QStringLiteral("program");
    return n + QStringLiteral(".desktop");
}

namespace {

// Values of the desktop entry format: "\" written "\\", line breaks as "\n".
QString wartosc(const QString& t)
{
    QString w;
    for (const QChar c : t) {
        if (c == QLatin1Char('\\')) w += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n')) w += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r')) w += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t')) w += QStringLiteral("\\t");
        else w += c;
    }
    return w;
}

QString zWartosci(const QString& t)
{
    QString w;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('\\') && i + 1 < t.size()) {
            const QChar n = t[++i];
            if (n == QLatin1Char('n')) w += QLatin1Char('\n');
            else if (n == QLatin1Char('r')) w += QLatin1Char('\r');
            else if (n == QLatin1Char('t')) w += QLatin1Char('\t');
            else if (n == QLatin1Char('s')) w += QLatin1Char(' ');
            else w += n;
        } else {
            w += t[i];
        }
    }
    return w;
}

} // namespace

QString PolecenieExec(const QString& program)
{
    // Inside double quotes the characters " ` $ \ are escaped with a backslash; a field code
    // character % is doubled.
    QString a;
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')) a += QLatin1Char('\\');
        if (c == QLatin1Char('%')) a += QLatin1Char('%');
        a += c;
    }
    return QLatin1Char('"') + a + QLatin1Char('"');
}

QString ProgramZExec(const QString& exec)
{
    const QString e = exec.trimmed();
    QString w;
    if (e.startsWith(QLatin1Char('"'))) {
        for (qsizetype i = 1; i < e.size(); ++i) {
            const QChar c = e[i];
            if (c == QLatin1Char('\\') && i + 1 < e.size()) {
                w += e[++i];
                continue;
            }
            if (c == QLatin1Char('"')) break;
            if (c == QLatin1Char('%') && i + 1 < e.size() && e[i + 1] == QLatin1Char('%')) ++i;
            w += c;
        }
        return w;
    }
    w = e.section(QLatin1Char(' '), 0, 0);
    w.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return w;
}

bool ZapiszSkrot(const QString& plik, const WpisPulpitu& w)
{
    QStringList l;
    l << QStringLiteral("[Desktop Entry]") << QStringLiteral("Type=Application") << QStringLiteral("Name=") + wartosc(w.nazwa);
    if (!w.opis.isEmpty()) l << QStringLiteral("Comment=") + wartosc(w.opis);
    l << QStringLiteral("Exec=") + wartosc(PolecenieExec(w.cel));
    if (!w.ikona.isEmpty()) l << QStringLiteral("Icon=") + wartosc(w.ikona);
    l << QStringLiteral("Terminal=false");
    if (!w.kategorie.isEmpty()) l << QStringLiteral("Categories=") + w.kategorie;
    const QByteArray tresc = (l.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    if (!QDir().mkpath(QFileInfo(plik).absolutePath())) return false;
    // Never through a link left in the folder.
    if (QFileInfo(plik).isSymLink() && !QFile::remove(plik)) return false;
    if (!ZapiszCalyPlik(plik, tresc)) return false;
    QFile::setPermissions(plik, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

bool CzytajSkrot(const QString& plik, WpisPulpitu* w)
{
    const QFileInfo fi(plik);
    if (!fi.isFile() || fi.size() > 1 << 20) return false;
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QStringList linie = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    bool wGrupie = false, aplikacja = false;
    WpisPulpitu z;
    bool jestExec = false;
    for (QString linia : linie) {
        linia = linia.trimmed();
        if (linia.isEmpty() || linia.startsWith(QLatin1Char('#'))) continue;
        if (linia.startsWith(QLatin1Char('['))) {
            wGrupie = linia == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!wGrupie) continue;
        const qsizetype r = linia.indexOf(QLatin1Char('='));
        if (r < 0) continue;
        const QString klucz = linia.left(r).trimmed();
        const QString v = zWartosci(linia.mid(r + 1).trimmed());
        if (klucz == QLatin1String("Type")) aplikacja = v == QLatin1String("Application");
        else if (klucz == QLatin1String("Name")) z.nazwa = v;
        else if (klucz == QLatin1String("Comment")) z.opis = v;
        else if (klucz == QLatin1String("Icon")) z.ikona = v;
        else if (klucz == QLatin1String("Categories")) z.kategorie = v;
        else if (klucz == QLatin1String("Exec")) {
            z.cel = ProgramZExec(v);
            jestExec = true;
        }
    }
    if (!aplikacja || !jestExec || z.cel.isEmpty()) return false;
    if (w) *w = z;
    return true;
}

QString SciezkaSkrotu(const QString& folder, const QString& produkt) { return QDir(folder).filePath(NazwaPlikuSkrotu(produkt)); }

bool UsunSkrot(const QString& folder, const QString& produkt)
{
    const QString p = SciezkaSkrotu(folder, produkt);
    const QFileInfo fi(p);
    if (!fi.exists() && !fi.isSymLink()) return true;
    if (fi.isDir()) return false;
    return QFile::remove(p);
}

QString NazwaFolderuRodziny() { return QStringLiteral("programy-qor"); }
QString KategoriaRodziny() { return QStringLiteral("X-Programy-QOR"); }
QString FolderRodziny() { return srodowisko().folderMenu() + QLatin1Char('/') + NazwaFolderuRodziny(); }

bool UtworzFolderRodziny()
{
    if (!QDir().mkpath(FolderRodziny())) return false;
    const QString nazwa = RodzinaProduktow();
    const QString katalog = srodowisko().folderKatalogowMenu() + QLatin1Char('/') + NazwaFolderuRodziny() + QStringLiteral(".directory");
    const QString menu = srodowisko().folderUkladuMenu() + QStringLiteral("/applications-merged/") + NazwaFolderuRodziny() +
                         QStringLiteral(".menu");
    bool ok = true;
    OdnotujZainstalowany(FolderRodziny(), QStringLiteral("folder"));
    if (!QFileInfo::exists(katalog)) {
        ok = QDir().mkpath(QFileInfo(katalog).absolutePath()) &&
             ZapiszCalyPlik(katalog, (QStringLiteral("[Desktop Entry]\nType=Directory\nName=") + wartosc(nazwa) +
                                      QStringLiteral("\nIcon=applications-office\n"))
                                         .toUtf8()) &&
             ok;
        if (ok) OdnotujZainstalowany(katalog);
    }
    if (!QFileInfo::exists(menu)) {
        const QString xml = app::XmlMenuScalonego({nazwa}, KategoriaRodziny(), NazwaFolderuRodziny() + QStringLiteral(".directory"));
        ok = QDir().mkpath(QFileInfo(menu).absolutePath()) && ZapiszCalyPlik(menu, xml.toUtf8()) && ok;
        if (ok) OdnotujZainstalowany(menu);
    }
    return ok;
}

// ---- the first-run check ---------------------------------------------------------------------

namespace {

void sprawdzFolder(const QString& folder)
{
    const TNazwaAplikacji& n = TNazwaAplikacji::programu();
    const QString program = srodowisko().plikProgramu();
    const QString nazwaSkrotu = NazwaPlikuSkrotu(n.Produkt);
    // 0. A file of the shortcut's name in the current folder: nothing to do for this folder.
    if (QFileInfo::exists(QDir::current().filePath(nazwaSkrotu))) return;
    const QString lokalizacja = ZUkosnikiem(folder);
    const QString sciezka = lokalizacja + nazwaSkrotu;
    WpisPulpitu w;
    const bool jest = CzytajSkrot(sciezka, &w);
    bool zapisz = false;
    if (jest && w.cel.compare(program, Qt::CaseInsensitive) != 0) {
        zapisz = Komunikat(QStringLiteral("Znalazłem skrót do programu, ale wskazuje na inny plik, niż powinien. Poprawić?") +
                           QStringLiteral("\r\nprogram: ") + n.Produkt + QStringLiteral("\r\nlokalizacja skrótu: ") + lokalizacja +
                           QStringLiteral("\r\nplik: ") + w.cel);
    } else if (!jest) {
        zapisz = Komunikat(QStringLiteral("Czy stworzyć automatycznie skrót do programu?") + QStringLiteral("\r\nlokalizacja: skrótu: ") +
                           lokalizacja + QStringLiteral("\r\nprogram: ") + n.Produkt);
    }
    if (zapisz) {
        WpisPulpitu nowy = jest ? w : WpisPulpitu{};
        nowy.nazwa = n.Produkt;
        nowy.opis = n.Produkt;
        nowy.cel = program;
        if (nowy.kategorie.isEmpty()) nowy.kategorie = QStringLiteral("Office;");
        if (QDir::cleanPath(folder) == QDir::cleanPath(FolderRodziny())) {
            UtworzFolderRodziny();
            nowy.kategorie = KategoriaRodziny() + QLatin1Char(';');
        }
        if (!ZapiszSkrot(sciezka, nowy)) throw Blad(QStringLiteral("Nie udało się zapisać skrótu do programu:\r\n") + sciezka);
        OdnotujZainstalowany(sciezka);
    }
    Rejestr::Zapisz(KorzenRejestru::Uzytkownik, QStringLiteral("Software\\Qor\\Lnk"), n.Produkt, lokalizacja + sciezka);
}

} // namespace

void SprawdzSkroty()
{
    if (!srodowisko().plikProgramu().contains(QLatin1String("usuwator"), Qt::CaseInsensitive)) sprawdzFolder(srodowisko().folderPulpitu());
    // The menu entry lives where the installer puts it, in the family's submenu: one entry per
    // program, whichever of the two wrote it.
    sprawdzFolder(FolderRodziny());
}

} // namespace qor::setup

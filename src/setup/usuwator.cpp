#include "setup/usuwator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>
#include <algorithm>
#include <sys/stat.h>

#include "app/nazwa_aplikacji.h"
#include "app/qorbackup.h"
#include "persistence/dziennik.h"
#include "persistence/komunikaty.h"
#include "persistence/obsluga_splash.h"
#include "persistence/pliki_danych.h"
#include "persistence/slownie.h"
#include "persistence/srodowisko.h"
#include "persistence/tekst.h"
#include "persistence/ustawienia.h"
#include "persistence/zapis.h"
#include "persistence/zegar.h"
#include "setup/instalator.h"
#include "setup/kosz.h"
#include "setup/skroty.h"
#include "setup/szukanie.h"
#include "setup/zapis_instalacji.h"

namespace qor::setup {
namespace {

QString rozmiar(qint64 b) { return RozmiarSlownie(b, false); }
double dataPliku(const QFileInfo& fi) { return DataNaLiczbe(fi.lastModified()); }

// A file the uninstaller may delete: a regular file, reached without a symbolic link.
bool zwyklyPlik(const QString& sciezka)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(sciezka).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const QFileInfo fi(sciezka);
    return QDir::cleanPath(fi.canonicalFilePath()) == QDir::cleanPath(fi.absoluteFilePath());
}

QString bezZnacznikow(QString t)
{
    static const QRegularExpression znacznik(QStringLiteral("<[^>]*>"));
    return t.remove(znacznik);
}

} // namespace

ModelUsuwatora::ModelUsuwatora(QObject* parent) : QObject(parent) { gumka.DelPathIfEmpty = true; }

bool ModelUsuwatora::usuwatorWidoczny() const { return NazwaProgramuKonczySie(srodowisko().plikProgramu(), QStringLiteral("usuwator")); }

QStringList ModelUsuwatora::NazwyZarejestrowane() const
{
    const QString k = QString::fromUtf8(KluczSciezek);
    QStringList n = Rejestr::NazwyWartosci(KorzenRejestru::Maszyna, k);
    if (n.isEmpty()) n = Rejestr::NazwyWartosci(KorzenRejestru::Uzytkownik, k);
    return n;
}

QString ModelUsuwatora::SciezkaNazwy(const QString& nazwa) const
{
    const QString k = QString::fromUtf8(KluczSciezek);
    QString s = Rejestr::CzytajWartosc(KorzenRejestru::Maszyna, k, nazwa);
    if (s.isEmpty()) s = Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, k, nazwa);
    return s;
}

QStringList ModelUsuwatora::FolderyPrzeszukiwania() const
{
    return FolderySzukania({srodowisko().folderKonfiguracji(), srodowisko().folderProgramu()});
}

void ModelUsuwatora::dodaj(int strona, PozycjaUsuwatora p, bool bezPowtorzen)
{
    p.strona = strona;
    auto& l = pozycje[strona];
    if (bezPowtorzen)
        for (const auto& x : l)
            if (x.tekst == p.tekst) return;
    l << p;
}

void ModelUsuwatora::posortuj(int strona)
{
    auto& l = pozycje[strona];
    std::stable_sort(l.begin(), l.end(), [](const PozycjaUsuwatora& a, const PozycjaUsuwatora& b) { return a.tekst < b.tekst; });
}

QString ModelUsuwatora::tekstPliku(const QString& sciezka, bool wUzyciu) const
{
    const QFileInfo fi(sciezka);
    const double d = dataPliku(fi);
    QString t = QStringLiteral("<b>%1</b> %2 w %3<br>%4, %5 <b>(%6)</b><z>%7</z>")
                    .arg(fi.fileName(), QString(), fi.absolutePath(), rozmiar(fi.size()), DataDluga(d), DataWzgledna(d), sciezka);
    if (wUzyciu) t.prepend(QLatin1Char('*'));
    return t;
}

void ModelUsuwatora::Szukaj(int strona)
{
    switch (strona) {
    case StronaProgramy: SzukajProgramow(); break;
    case StronaSkroty: SzukajSkrotow(); break;
    case StronaKopie: SzukajKopii(); break;
    case StronaBazy: SzukajBaz(); break;
    case StronaIni: SzukajPlikowIni(); break;
    case StronaPodsumowanie: Podsumuj(); return;
    default: return;
    }
    posortuj(strona);
    ZastosujWybor(strona);
}

void ModelUsuwatora::ZastosujWybor(int strona)
{
    if (wybor == WywalWszystko) ZaznaczWszystkie(strona);
    else if (wybor == UsunZbedne) DrugiPrzycisk(strona);
    else Q_EMIT zmieniono(strona);
}

void ModelUsuwatora::SzukajProgramow()
{
    pozycje[StronaProgramy].clear();
    ZajetyKursor kursor;
    PokazSplash(QStringLiteral("Szukam programów danych..."));
    const QString k = QString::fromUtf8(KluczSciezek);
    const QString program = QDir::cleanPath(srodowisko().plikProgramu());
    for (const QString& nazwa : NazwyZarejestrowane()) {
        try {
            const QString s = Rejestr::CzytajWartosc(KorzenRejestru::Maszyna, k, nazwa);
            if (s.isEmpty() || !JestProgramem(s)) continue;
            if (QDir::cleanPath(QFileInfo(s).absoluteFilePath()).compare(program, Qt::CaseInsensitive) == 0) continue;
            const TNazwaAplikacji n = TNazwaAplikacji::zPliku(s);
            const QFileInfo fi(s);
            PozycjaUsuwatora p;
            p.sciezka = s;
            p.tekst = QStringLiteral("<b>%1</b> z %2 w %3<br>%4 <b>(%5)</b><br>ostatnio instalowany: %6<z>%7</z>")
                          .arg(n.Pelna, n.Uwagi, s, n.Opis, rozmiar(fi.size()), DataWzgledna(dataPliku(fi)), s);
            dodaj(StronaProgramy, p);
        } catch (const std::exception& e) {
            Ostrzezenie(QStringLiteral("Usuwator: ") + QString::fromLocal8Bit(e.what()));
        }
    }
    UkryjSplash();
}

void ModelUsuwatora::SzukajSkrotow()
{
    pozycje[StronaSkroty].clear();
    ZajetyKursor kursor;
    PokazSplash(QStringLiteral("Wyszukuję skróty..."));
    Szukanie s;
    s.maski = {QStringLiteral("*.desktop")};
    s.wFolderze = [](const QString& f, int) {
        KomunikatSplash(QStringLiteral("Wyszukuję skróty... ") + f);
        QCoreApplication::processEvents();
    };
    const QStringList pliki = SzukajPlikow({srodowisko().folderPulpitu(), srodowisko().folderMenu()}, s);
    for (const QString& plik : pliki) {
        try {
            const QString folder = QFileInfo(plik).absolutePath();
            if (folder.contains(QLatin1String("recycle"), Qt::CaseInsensitive)) continue;
            WpisPulpitu w;
            if (!CzytajSkrot(plik, &w)) continue;
            if (!w.cel.contains(QLatin1String("qor"), Qt::CaseInsensitive)) continue;
            const TNazwaAplikacji n = TNazwaAplikacji::zPliku(w.cel);
            if (!n.Firma.contains(QLatin1String("qor"), Qt::CaseInsensitive)) continue;
            PozycjaUsuwatora p;
            p.sciezka = plik;
            p.tekst = QStringLiteral("<b>%1</b>  w %2<br>wskazuje na: %3<br>%4 %5 z %6<z>%7</z>")
                          .arg(n.Produkt, folder, w.cel, n.Produkt, n.Wersja, n.Uwagi, plik);
            dodaj(StronaSkroty, p);
        } catch (const std::exception& e) {
            Ostrzezenie(QStringLiteral("Usuwator: ") + QString::fromLocal8Bit(e.what()));
        }
    }
    UkryjSplash();
}

void ModelUsuwatora::SzukajKopii()
{
    pozycje[StronaKopie].clear();
    QStringList znane;
    auto dodajPlik = [&](const QString& plik) {
        if (znane.contains(plik) || !zwyklyPlik(plik)) return;
        znane << plik;
        const QFileInfo fi(plik);
        PozycjaUsuwatora p;
        p.sciezka = plik;
        p.tekst = QStringLiteral("%1<br>%2, %3<z>%4</z>").arg(plik, DataWzgledna(dataPliku(fi)), rozmiar(fi.size()), plik);
        dodaj(StronaKopie, p, false);
    };
    Szukanie s;
    s.podfoldery = false;
    s.maski = {QStringLiteral("kopia*.dat"), QStringLiteral("*.akz.*.dat")};
    for (const QString& nazwa : NazwyZarejestrowane()) {
        try {
            if (!nazwa.contains(QLatin1String("tts"), Qt::CaseInsensitive)) continue;
            const QString sciezka = SciezkaNazwy(nazwa);
            if (sciezka.isEmpty()) continue;
            for (const QString& p : SzukajPlikow({QFileInfo(sciezka).absolutePath()}, s)) dodajPlik(p);
        } catch (const std::exception& e) {
            Ostrzezenie(QStringLiteral("Usuwator: ") + QString::fromLocal8Bit(e.what()));
        }
    }
    // The big backups in the backup folder (where the backup module keeps its archives).
    QString folderKopii = Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, QStringLiteral("Software\\QOR\\QOR"),
                                                 QStringLiteral("Ścieżka kopii zapasowych"));
    Szukanie duze;
    duze.podfoldery = false;
    duze.maski = {QStringLiteral("*qorKopia*.qor"), QStringLiteral("*qorKopia*.cab")};
    QStringList foldery{folderKopii, srodowisko().folderDokumentow()};
    for (const QString& p : SzukajPlikow(foldery, duze)) dodajPlik(p);
    // And wherever the backup module keeps them now.
    for (const QString& p : ::qor::SzukajKopii()) dodajPlik(p);
}

void ModelUsuwatora::SzukajBaz()
{
    pozycje[StronaBazy].clear();
    ZajetyKursor kursor;
    PokazSplash(QStringLiteral("Szukam baz danych..."));
    struct Baza {
        QString sciezka;
        bool wUzyciu;
    };
    QList<Baza> bazy;
    auto jest = [&](const QString& s) {
        for (const auto& b : bazy)
            if (b.sciezka == s) return true;
        return false;
    };
    const QStringList nazwy = NazwyZarejestrowane();
    for (const QString& nazwa : nazwy) {
        try {
            if (!nazwa.contains(QLatin1String("tts"), Qt::CaseInsensitive)) continue;
            const QString s = SciezkaNazwy(nazwa);
            if (!s.isEmpty() && !jest(s)) bazy << Baza{s, true};
        } catch (const std::exception& e) {
            Ostrzezenie(QStringLiteral("Usuwator: ") + QString::fromLocal8Bit(e.what()));
        }
    }
    Szukanie dat;
    dat.podfoldery = false;
    dat.maski = {QStringLiteral("*.dat")};
    for (const QString& nazwa : nazwy) {
        try {
            const QString s = SciezkaNazwy(nazwa);
            if (s.isEmpty()) continue;
            for (const QString& p : SzukajPlikow({QFileInfo(s).absolutePath()}, dat))
                if (!p.contains(QLatin1String("kopia"), Qt::CaseInsensitive) && !jest(p)) bazy << Baza{p, false};
        } catch (const std::exception& e) {
            Ostrzezenie(QStringLiteral("Usuwator: ") + QString::fromLocal8Bit(e.what()));
        }
    }
    std::stable_sort(bazy.begin(), bazy.end(), [](const Baza& a, const Baza& b) { return a.sciezka < b.sciezka; });
    for (const auto& b : bazy) {
        if (!zwyklyPlik(b.sciezka)) continue;
        PozycjaUsuwatora p;
        p.sciezka = b.sciezka;
        p.wUzyciu = b.wUzyciu;
        p.tekst = tekstPliku(b.sciezka, b.wUzyciu);
        dodaj(StronaBazy, p, false);
    }
    // The tax-id exceptions and the interest rates, wherever they are.
    const QString folderUstawien = ZUkosnikiem(QFileInfo(srodowisko().plikUstawien()).absolutePath());
    const struct {
        const char* plik;
        const char* sekcja;
    } inne[] = {{"wyjatki.nip", "Wyjątki NIP"}, {"odsetki.dat", "Odsetki"}};
    for (const auto& x : inne) {
        const QString plik = QString::fromUtf8(x.plik);
        const QString uzywany = Ustawienia::CzytajIni(QString::fromUtf8(x.sekcja), QStringLiteral("Plik"), folderUstawien + plik);
        Szukanie sz;
        sz.maski = {plik};
        sz.wFolderze = [&](const QString& f, int n) { PokazSzukanie(plik, f, n); };
        for (const QString& p : SzukajPlikow(FolderyPrzeszukiwania(), sz)) {
            const bool wUzyciu = QDir::cleanPath(p) == QDir::cleanPath(uzywany);
            PozycjaUsuwatora poz;
            poz.sciezka = p;
            poz.wUzyciu = wUzyciu;
            poz.tekst = tekstPliku(p, wUzyciu);
            dodaj(StronaBazy, poz, false);
        }
    }
    UkryjSplash();
}

void ModelUsuwatora::SzukajPlikowIni()
{
    pozycje[StronaIni].clear();
    ZajetyKursor kursor;
    PokazSplash(QStringLiteral("Szukam plików Ini..."));
    const QString ustawienia = QDir::cleanPath(srodowisko().plikUstawien());
    for (const QString& maska : {QStringLiteral("qor.ini"), QStringLiteral("*.exe.ini")}) {
        Szukanie sz;
        sz.maski = {maska};
        sz.wFolderze = [&](const QString& f, int n) { PokazSzukanie(maska, f, n); };
        for (const QString& p : SzukajPlikow(FolderyPrzeszukiwania(), sz)) {
            const bool wUzyciu = QDir::cleanPath(p).compare(ustawienia, Qt::CaseInsensitive) == 0;
            PozycjaUsuwatora poz;
            poz.sciezka = p;
            poz.wUzyciu = wUzyciu;
            poz.tekst = tekstPliku(p, wUzyciu);
            dodaj(StronaIni, poz, false);
        }
    }
    UkryjSplash();
}

// ---- selections -------------------------------------------------------------------------------

void ModelUsuwatora::Zaznacz(int strona, int indeks, bool on)
{
    if (indeks < 0 || indeks >= pozycje[strona].size()) return;
    pozycje[strona][indeks].zaznaczona = on;
    Q_EMIT zmieniono(strona);
}

void ModelUsuwatora::ZaznaczWszystkie(int strona)
{
    for (auto& p : pozycje[strona]) p.zaznaczona = true;
    Q_EMIT zmieniono(strona);
}

void ModelUsuwatora::DrugiPrzycisk(int strona)
{
    switch (strona) {
    case StronaProgramy:
    case StronaKopie: TylkoStarszeNizTydzien(strona); break;
    case StronaSkroty: ZbedneSkroty(); break;
    case StronaBazy:
    case StronaIni: TylkoNieUzywane(strona); break;
    default: break;
    }
}

void ModelUsuwatora::TylkoStarszeNizTydzien(int strona)
{
    // Before midnight (universal time) of the day seven days before today.
    const QDateTime granica(Zegar::dzis().addDays(-7), QTime(0, 0), QTimeZone::utc());
    for (auto& p : pozycje[strona]) {
        const QFileInfo fi(p.sciezka);
        p.zaznaczona = fi.exists() && fi.lastModified().toUTC() < granica;
    }
    Q_EMIT zmieniono(strona);
}

void ModelUsuwatora::ZbedneSkroty()
{
    QStringList programy;
    for (const auto& p : pozycje[StronaProgramy])
        if (p.zaznaczona) programy << p.sciezka;
    for (auto& p : pozycje[StronaSkroty]) {
        WpisPulpitu w;
        const bool czytelny = CzytajSkrot(p.sciezka, &w) && QFileInfo(w.cel).isFile();
        p.zaznaczona = !czytelny || programy.contains(w.cel, Qt::CaseInsensitive);
    }
    Q_EMIT zmieniono(StronaSkroty);
}

void ModelUsuwatora::TylkoNieUzywane(int strona)
{
    for (auto& p : pozycje[strona]) p.zaznaczona = !p.tekst.contains(QLatin1Char('*'));
    Q_EMIT zmieniono(strona);
}

QString ModelUsuwatora::PodsumowanieStrony(int strona) const
{
    int n = 0;
    qint64 r = 0;
    for (const auto& p : pozycje[strona]) {
        if (!p.zaznaczona) continue;
        const QFileInfo fi(p.sciezka.isEmpty() ? bezZnacznikow(p.tekst) : p.sciezka);
        if (!fi.exists()) continue;
        ++n;
        r += fi.size();
    }
    if (strona == StronaPodsumowanie) return QStringLiteral("<b>Czy na pewno usunąć %1 plików, %2</b>").arg(n).arg(rozmiar(r));
    return QStringLiteral("<b>%1</b> plików, <b>%2</b>").arg(n).arg(rozmiar(r));
}

void ModelUsuwatora::Podsumuj()
{
    PokazSplash(QStringLiteral("Przygotowuję podsumowanie..."));
    auto& l = pozycje[StronaPodsumowanie];
    l.clear();
    for (const int s : {int(StronaProgramy), int(StronaSkroty), int(StronaBazy), int(StronaKopie), int(StronaIni)}) {
        for (const auto& p : pozycje[s]) {
            if (!p.zaznaczona) continue;
            // A file found by two scans (an emergency copy is also a "*.dat") is listed once.
            bool juz = false;
            for (const auto& x : l) juz = juz || (!p.sciezka.isEmpty() && x.sciezka == p.sciezka);
            if (juz) continue;
            PozycjaUsuwatora w;
            w.sciezka = p.sciezka;
            w.tekst = p.sciezka.isEmpty() ? p.tekst : p.sciezka;
            w.wUzyciu = p.wUzyciu;
            w.zaznaczona = true;
            w.strona = s;
            l << w;
        }
    }
    std::stable_sort(l.begin(), l.end(), [](const PozycjaUsuwatora& a, const PozycjaUsuwatora& b) { return a.tekst < b.tekst; });
    usunUsuwatora = wybor == WywalWszystko;
    UkryjSplash();
    Q_EMIT zmieniono(StronaPodsumowanie);
}

QString ModelUsuwatora::TekstPodsumowania() const { return PodsumowanieStrony(StronaPodsumowanie); }

void ModelUsuwatora::ZapomnijZapisy(const QString& sciezka, int strona)
{
    const QString plik = QDir::cleanPath(sciezka);
    if (strona == StronaProgramy) {
        // Where the program lay ("ścieżki", under its product name) and its installation day.
        const QString k = QString::fromUtf8(KluczSciezek);
        for (const KorzenRejestru korzen : {KorzenRejestru::Maszyna, KorzenRejestru::Uzytkownik})
            for (const QString& n : Rejestr::NazwyWartosci(korzen, k))
                if (QDir::cleanPath(Rejestr::CzytajWartosc(korzen, k, n)) == plik) Rejestr::Usun(korzen, k, n);
        Rejestr::Usun(KorzenRejestru::Maszyna, KluczDeinstalacji(), QFileInfo(plik).fileName());
        const QString q = KluczDeinstalacji() + QStringLiteral("\\QOR");
        const QString u = Rejestr::CzytajWartosc(KorzenRejestru::Maszyna, q, QStringLiteral("UninstallString"));
        if (!u.isEmpty() && QDir::cleanPath(ProgramZExec(u)) == plik) Rejestr::UsunKlucz(KorzenRejestru::Maszyna, q);
    }
    if (strona == StronaSkroty || strona == StronaProgramy) {
        // The first-run check's record of a shortcut: "<location><path>".
        const QString lnk = QStringLiteral("Software\\Qor\\Lnk");
        for (const QString& n : Rejestr::NazwyWartosci(KorzenRejestru::Uzytkownik, lnk))
            if (Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, lnk, n).endsWith(plik))
                Rejestr::Usun(KorzenRejestru::Uzytkownik, lnk, n);
    }
}

void ModelUsuwatora::UsunPozostalosciInstalacji()
{
    // What the installer and the first-run check wrote and the scans did not list: the data and
    // manual of an installed tree, its readme and sources file, the submenu's files. Only regular
    // files reached without a link, never the running program (the eraser takes it).
    const QString program = QDir::cleanPath(srodowisko().plikProgramu());
    // What a page listed was the user's to choose (a database left unticked stays).
    QSet<QString> naStronach;
    for (int s = StronaProgramy; s <= StronaIni; ++s)
        for (const auto& p : pozycje[s]) naStronach.insert(QDir::cleanPath(p.sciezka));
    QStringList foldery;
    for (const QString& p : Zainstalowane()) {
        if (p == program || naStronach.contains(p) || !zwyklyPlik(p)) continue;
        const qint64 r = QFileInfo(p).size();
        if (QFile::remove(p)) {
            ++usunieteLiczba;
            usunieteRozmiar += r;
            ZapomnijZapisy(p, StronaSkroty);
        }
        for (QString f = QFileInfo(p).absolutePath(); f.size() > 1 && !foldery.contains(f); f = QFileInfo(f).absolutePath()) foldery << f;
    }
    // The submenu's files go with its last entry.
    const QString katalog = srodowisko().folderKatalogowMenu() + QLatin1Char('/') + NazwaFolderuRodziny() + QStringLiteral(".directory");
    const QString menu = srodowisko().folderUkladuMenu() + QStringLiteral("/applications-merged/") + NazwaFolderuRodziny() +
                         QStringLiteral(".menu");
    if (QDir(FolderRodziny()).isEmpty()) {
        for (const QString& p : {katalog, menu}) {
            const qint64 r = QFileInfo(p).size();
            if (zwyklyPlik(p) && QFile::remove(p)) {
                ++usunieteLiczba;
                usunieteRozmiar += r;
            }
        }
    }
    // Folders left empty: those the installer made (and the folders of the files it wrote, up to
    // the first that still holds something). Deepest first.
    foldery << Zainstalowane(QStringLiteral("folder"));
    foldery.removeDuplicates();
    std::sort(foldery.begin(), foldery.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    const QStringList zostaja{QDir::cleanPath(srodowisko().folderDomowy()), QDir::cleanPath(srodowisko().folderMenu()),
                              QDir::cleanPath(srodowisko().folderPulpitu()), QDir::cleanPath(srodowisko().folderKonfiguracji())};
    pozostaleFoldery_.clear();
    const QStringList wlasne = Zainstalowane(QStringLiteral("folder"));
    for (const QString& f : foldery) {
        const QFileInfo fi(f);
        if (zostaja.contains(QDir::cleanPath(f)) || fi.isSymLink() || !fi.isDir()) continue;
        // Only an empty folder goes; the installer's own that still hold the running program are
        // left to the eraser.
        if (!QDir().rmdir(f) && wlasne.contains(f)) pozostaleFoldery_ << f;
    }
    // The installer's own records: its window's settings and where it put the fonts.
    Rejestr::UsunKlucz(KorzenRejestru::Uzytkownik, KluczInstalatora());
    Rejestr::Usun(KorzenRejestru::Uzytkownik, QStringLiteral("Software\\QOR"), QStringLiteral("Czcionki"));
    ZapomnijInstalacje();
}

// ---- the deletion -----------------------------------------------------------------------------

bool ModelUsuwatora::Usun()
{
    if (!Komunikat(bezZnacznikow(TekstPodsumowania()) + QStringLiteral("\r\nPliki usunięte być może wylądują w Koszu i będą możliwe ") +
                   QStringLiteral("do odzyskania, a być może już nie...")))
        return false;
    usunieteLiczba = 0;
    usunieteRozmiar = 0;
    int bezKosza = 0;
    {
        ZajetyKursor kursor;
        PokazSplash(QStringLiteral("Usuwam pliki..."));
        // Only what the scans listed may go.
        QStringList wykaz;
        for (int s = StronaProgramy; s <= StronaIni; ++s)
            for (const auto& p : pozycje[s]) wykaz << p.sciezka;
        const auto& l = pozycje[StronaPodsumowanie];
        for (int i = 0; i < l.size(); ++i) {
            const auto& p = l[i];
            KomunikatSplash(QStringLiteral("Usuwam pliki... %1 z %2").arg(i + 1).arg(l.size()));
            if (!p.zaznaczona || p.sciezka.isEmpty() || !wykaz.contains(p.sciezka)) continue;
            if (!zwyklyPlik(p.sciezka)) continue;
            FixFileAttributes(p.sciezka);
            const qint64 r = QFileInfo(p.sciezka).size();
            bool usuniety = false;
            if (p.strona == StronaBazy || p.strona == StronaIni) {
                const WynikKosza w = DoKosza(p.sciezka);
                if (w == WynikKosza::WKoszu) usuniety = true;
                else if (w == WynikKosza::BrakKosza && QFile::remove(p.sciezka)) {
                    usuniety = true;
                    ++bezKosza;
                }
            } else {
                usuniety = QFile::remove(p.sciezka);
            }
            if (usuniety) {
                ++usunieteLiczba;
                usunieteRozmiar += r;
                ZapomnijZapisy(p.sciezka, p.strona);
            }
        }
        if (wybor == WywalWszystko) UsunPozostalosciInstalacji();
        UkryjSplash();
    }
    QString koniec = QStringLiteral("Usunąłem łącznie %1 plików, %2.").arg(usunieteLiczba).arg(rozmiar(usunieteRozmiar));
    if (bezKosza > 0)
        koniec += QStringLiteral("\r\nPlików, których nie dało się przenieść do Kosza (inny system plików), "
                                 "usuniętych bezpowrotnie: %1.")
                      .arg(bezKosza);
    Komunikat(koniec);
    if (!usunUsuwatora) return true;
    if (!Komunikat(QStringLiteral("Usuwator za chwilę usunięty z systemu. Czy aby na pewno?\r\n") +
                   QStringLiteral("A może jednak zachować program na przyszłość...")))
        return false;
    try {
        Rejestr::UsunKlucz(KorzenRejestru::Maszyna, KluczDeinstalacji() + QStringLiteral("\\Usuwator"));
        Rejestr::UsunKlucz(KorzenRejestru::Maszyna, KluczDeinstalacji() + QStringLiteral("\\QOR"));
        ZapomnijZapisy(srodowisko().plikProgramu(), StronaProgramy); // its own records go with it
        gumka.Files = QStringList{QFileInfo(srodowisko().plikProgramu()).fileName()};
        gumka.Path = QFileInfo(srodowisko().plikProgramu()).absolutePath();
        gumka.PusteFoldery = pozostaleFoldery_;
        gumka.UsunTeraz();
    } catch (const std::exception& e) {
        Ostrzezenie(QStringLiteral("Usuwator: ") + QString::fromLocal8Bit(e.what()));
    }
    return true;
}

} // namespace qor::setup

#include "setup/instalator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/aplikacja.h"
#include "persistence/blad.h"
#include "persistence/dziennik.h"
#include "persistence/kodowanie.h"
#include "persistence/komunikaty.h"
#include "persistence/obsluga_splash.h"
#include "persistence/okna.h"
#include "persistence/rejestr_magazyn.h"
#include "persistence/srodowisko.h"
#include "persistence/tekst.h"
#include "persistence/ustawienia.h"
#include "persistence/zapis.h"
#include "persistence/zegar.h"
#include "setup/bledy_systemowe.h"
#include "setup/czcionki.h"
#include "setup/skroty.h"
#include "setup/szukanie.h"
#include "setup/zapis_instalacji.h"

namespace qor::setup {

QString KluczInstalatora() { return QStringLiteral("Software\\QOR\\Instalator"); }
QString KluczDeinstalacji() { return QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"); }

QString ModelInstalatora::TekstRozmiaru(qint64 bajty) { return RozmiarSlownie(bajty, false); }

ModelInstalatora::ModelInstalatora(QObject* parent) : QObject(parent)
{
    zrodlo = ZrodloZArgumentow(QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList());
    cel = ZUkosnikiem(srodowisko().folderInstalacji());
}

QString ModelInstalatora::ZrodloZArgumentow(const QStringList& argumenty)
{
    if (argumenty.size() > 1) {
        const QFileInfo fi(argumenty.at(1));
        if (fi.isDir()) return ZUkosnikiem(fi.absoluteFilePath());
    }
    // Installed (<prefix>/bin/orba with <prefix>/share/okrevia): the whole tree of the prefix,
    // whose list of installed files says what belongs to the programs.
    const QString zainstalowany = srodowisko().folderDanychInstalacji();
    if (!zainstalowany.isEmpty()) return ZUkosnikiem(QDir::cleanPath(zainstalowany + QStringLiteral("/../..")));
    return ZUkosnikiem(srodowisko().folderProgramu());
}

void ModelInstalatora::ustawCel(const QString& folder) { cel = ZUkosnikiem(QDir::cleanPath(folder)); }

void ModelInstalatora::CzytajUstawienia()
{
    const auto czytaj = [](const QString& nazwa, const QString& domyslna) {
        return Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, KluczInstalatora(), nazwa, domyslna);
    };
    const QString folder = czytaj(QStringLiteral("deFolder.Text"), QString());
    if (!folder.isEmpty()) ustawCel(folder);
    dlaWszystkich = Ustawienia::TekstNaBool(czytaj(QStringLiteral("cbDlaWszystkich.Checked"), QStringLiteral("False")));
    potwierdzaj = Ustawienia::TekstNaBool(czytaj(QStringLiteral("cbPotwierdzaj.Checked"), QStringLiteral("False")));
    szybkieUruchamianie = Ustawienia::TekstNaBool(czytaj(QStringLiteral("cbSzybkieUruchamianie.Checked"), QStringLiteral("False")));
}

void ModelInstalatora::ZapiszUstawienia() const
{
    ZapisGrupowy grupa;
    Rejestr::Zapisz(KorzenRejestru::Uzytkownik, KluczInstalatora(), QStringLiteral("deFolder.Text"), cel);
    Rejestr::Zapisz(KorzenRejestru::Uzytkownik, KluczInstalatora(), QStringLiteral("cbDlaWszystkich.Checked"), dlaWszystkich);
    Rejestr::Zapisz(KorzenRejestru::Uzytkownik, KluczInstalatora(), QStringLiteral("cbPotwierdzaj.Checked"), potwierdzaj);
    Rejestr::Zapisz(KorzenRejestru::Uzytkownik, KluczInstalatora(), QStringLiteral("cbSzybkieUruchamianie.Checked"), szybkieUruchamianie);
}

// ---- discovery --------------------------------------------------------------------------------

QString ModelInstalatora::ZnajdzZainstalowany(const QString& nazwaPliku) const
{
    Szukanie s;
    s.maski = {nazwaPliku};
    s.pierwszy = true;
    s.pominiete = {zrodlo};
    s.wFolderze = [&](const QString& f, int n) { PokazSzukanie(nazwaPliku, f, n); };
    QStringList w = SzukajPlikow({srodowisko().folderInstalacji(), cel}, s);
    if (w.isEmpty()) w = SzukajPlikow(FolderySzukania(), s);
    return w.value(0);
}

void ModelInstalatora::DodajProgram(const QString& sciezka)
{
    const TNazwaAplikacji n = TNazwaAplikacji::zPliku(sciezka);
    if (n.Uwagi.isEmpty() || !n.Firma.contains(QLatin1String("qor"), Qt::CaseInsensitive)) return;
    ProgramInstalatora p;
    p.sciezka = sciezka;
    p.nazwy = n;
    // The hidden key keeps the path's own letter case: Linux file names depend on it.
    p.tekst = QStringLiteral("<b>%1</b> %2 • %3").arg(n.Produkt, sciezka, n.Uwagi);
    if (n.Opis != n.Produkt) p.tekst += QStringLiteral("<br>") + n.Opis;
    const QString zainstalowany = ZnajdzZainstalowany(QFileInfo(sciezka).fileName());
    if (!zainstalowany.isEmpty()) {
        const QString uwagi = TNazwaAplikacji::zPliku(zainstalowany).Uwagi;
        p.tekst += QStringLiteral(" • na dysku jest wersja z ") + uwagi;
        if (uwagi != n.Uwagi) {
            p.stan = 1;
        } else {
            p.tekst += QStringLiteral("...<u>czyli ta sama!</u>");
            p.stan = 2;
        }
    }
    p.tekst += QStringLiteral("<z>%1</z>").arg(sciezka);
    const auto gdzie = std::lower_bound(programy.begin(), programy.end(), p.tekst,
                                        [](const ProgramInstalatora& a, const QString& t) { return a.tekst < t; });
    programy.insert(gdzie, p);
}

void ModelInstalatora::SzukajProgramow()
{
    programy.clear();
    ZajetyKursor kursor;
    PokazSplash(QStringLiteral("Szukam zainstalowanych aplikacji..."));
    Szukanie s;
    s.maski = {QStringLiteral("*")};
    s.podfoldery = false;
    s.wFolderze = [](const QString& f, int n) { PokazSzukanie(QStringLiteral("*"), f, n); };
    QStringList pliki;
    const QStringList manifest = ManifestInstalacji(zrodlo);
    if (!manifest.isEmpty()) {
        // The programs of the list of installed files (bin/orba, bin/qor).
        for (const QString& w : manifest)
            if (JestProgramem(zrodlo + w)) pliki << zrodlo + w;
    } else {
        for (const QString& p : SzukajPlikow({zrodlo}, s))
            if (JestProgramem(p)) pliki << p;
    }
    KomunikatSplash(QStringLiteral("Sprawdzam programy..."));
    for (qsizetype i = 0; i < pliki.size(); ++i) {
        KomunikatSplash(QStringLiteral("Sprawdzam programy... %1 z %2").arg(i + 1).arg(pliki.size()));
        try {
            DodajProgram(pliki[i]);
        } catch (const std::exception& e) {
            Ostrzezenie(QStringLiteral("Instalator: ") + QString::fromLocal8Bit(e.what()));
        }
    }
    UkryjSplash();
    ZaznaczAutomatycznie();
}

void ModelInstalatora::ZaznaczAutomatycznie()
{
    for (auto& p : programy) p.zaznaczony = instaluj[qBound(0, p.stan, 2)];
    Q_EMIT programyZmienione();
}

// ---- the copy list ----------------------------------------------------------------------------

qint64 ModelInstalatora::rozmiarPliku(const QString& sciezka) const
{
    const QFileInfo fi(sciezka);
    if (fi.isSymLink() || !fi.isFile()) return -1;
    if (QDir::cleanPath(fi.absoluteFilePath()) == QDir::cleanPath(srodowisko().plikProgramu())) return RozmiarInstalatora;
    return fi.size();
}

void ModelInstalatora::DodajPlik(const QString& zr)
{
    if (NazwaProgramuKonczySie(zr, QStringLiteral("instaluj"))) return;
    QString wzgledna = zr;
    if (wzgledna.startsWith(zrodlo, Qt::CaseInsensitive)) wzgledna = wzgledna.mid(zrodlo.size());
    else wzgledna = QFileInfo(zr).fileName();
    const QString c = cel + wzgledna;
    const qint64 rozmiar = rozmiarPliku(zr);
    if (rozmiar < 0) return;
    if (JestProgramem(zr)) {
        for (const auto& p : programy)
            if (p.sciezka == zr && !p.zaznaczony) return;
    }
    const QString linia = QStringLiteral("%1 -> %2, %3").arg(zr.toLower(), c.toLower(), TekstRozmiaru(rozmiar));
    if (linie.contains(linia)) return;
    linie << linia;
    zrodla << zr;
    cele << c;
    suma += rozmiar;
}

void ModelInstalatora::ZbierzPliki()
{
    linie.clear();
    zrodla.clear();
    cele.clear();
    suma = 0;
    liczbaProgramow = 0;
    {
        ZajetyKursor kursor;
        PokazSplash(QStringLiteral("Szukam plików poszczególnych programów..."));
        for (const auto& p : programy) {
            if (!p.zaznaczony) continue;
            ++liczbaProgramow;
            DodajPlik(p.sciezka);
        }
        const QStringList manifest = ManifestInstalacji(zrodlo);
        if (!manifest.isEmpty()) {
            // Everything the package installed for the programs: data, the manual, the network
            // module, icons, documentation; not the package's own menu entries and metadata (the
            // installer writes its own entries) and no program that is not chosen.
            for (const QString& w : manifest) {
                if (w.startsWith(QLatin1String("share/applications/")) || w.startsWith(QLatin1String("share/metainfo/"))) continue;
                const QFileInfo fi(zrodlo + w);
                if (!fi.isSymLink() && fi.isFile()) DodajPlik(fi.absoluteFilePath());
            }
        } else {
            // A folder without that list (a disc, a downloaded update, the build folder): its
            // files by name, the modules and the manual's folder included.
            const QStringList maski{QStringLiteral("*.dat"), QStringLiteral("*.txt"), QStringLiteral("*.htm?"), QStringLiteral("*.hlp"),
                                    QStringLiteral("*.wav"), QStringLiteral("*.dll"), QStringLiteral("*.so"),   QStringLiteral("*.win")};
            const QFileInfoList wpisy = QDir(zrodlo).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
            for (const QString& m : maski)
                for (const QFileInfo& w : wpisy)
                    if (!w.isSymLink() && PasujeDoMaski(w.fileName(), m)) DodajPlik(w.absoluteFilePath());
            Szukanie pomoc;
            pomoc.maski = {QStringLiteral("*")};
            const QFileInfo folderPomocy(zrodlo + QStringLiteral("pomoc"));
            if (folderPomocy.isDir() && !folderPomocy.isSymLink())
                for (const QString& p : SzukajPlikow({folderPomocy.absoluteFilePath()}, pomoc)) DodajPlik(p);
        }
        UkryjSplash();
    }
    Q_EMIT plikiZmienione();
}

QString ModelInstalatora::Podsumowanie() const
{
    return QStringLiteral("%1 programów, %2 plików, <b>%3</b>").arg(liczbaProgramow).arg(linie.size()).arg(TekstRozmiaru(suma));
}

bool ModelInstalatora::MoznaOpuscicProgramy()
{
    for (const auto& p : programy)
        if (p.zaznaczony) return true;
    Komunikat(QStringLiteral("Wybierz jakieś programy do zainstalowania!"));
    return false;
}

bool ModelInstalatora::MoznaKopiowac()
{
    if (linie.isEmpty()) {
        Komunikat(QStringLiteral("Nie ma żadnych plików do zainstalowania!"));
        return false;
    }
    QString podsumowanie = Podsumowanie();
    podsumowanie.remove(QStringLiteral("<b>")).remove(QStringLiteral("</b>"));
    return Komunikat(QStringLiteral(" Czy rozpocząć kopiowanie plików?\r\n") + podsumowanie);
}

// ---- the copy engine ----------------------------------------------------------------------------

int KopiujPlikBezpiecznie(const QString& zrodlo, const QString& cel)
{
    const QByteArray z = QFile::encodeName(zrodlo);
    const int we = ::open(z.constData(), O_RDONLY | O_CLOEXEC);
    if (we < 0) return errno;
    struct stat st {};
    if (::fstat(we, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int e = errno ? errno : EINVAL;
        ::close(we);
        return e;
    }
    const QFileInfo fc(cel);
    if (!QDir().mkpath(fc.absolutePath())) {
        ::close(we);
        return errno ? errno : EACCES;
    }
    if (fc.isDir()) {
        ::close(we);
        return EISDIR;
    }
    QByteArray tymczasowy;
    int wy = -1;
    for (int i = 0; i < 100 && wy < 0; ++i) {
        tymczasowy = QFile::encodeName(fc.absolutePath() + QStringLiteral("/.%1.qor-%2-%3").arg(fc.fileName()).arg(::getpid()).arg(i));
        wy = ::open(tymczasowy.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (wy < 0 && errno != EEXIST) break;
    }
    if (wy < 0) {
        const int e = errno;
        ::close(we);
        return e;
    }
    int blad = 0;
    char bufor[65536];
    for (;;) {
        const ssize_t n = ::read(we, bufor, sizeof bufor);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            blad = errno;
            break;
        }
        ssize_t zapisane = 0;
        while (zapisane < n) {
            const ssize_t k = ::write(wy, bufor + zapisane, size_t(n - zapisane));
            if (k < 0) {
                if (errno == EINTR) continue;
                blad = errno;
                break;
            }
            zapisane += k;
        }
        if (blad) break;
    }
    ::close(we);
    if (!blad && ::fchmod(wy, st.st_mode & 07777) != 0) blad = errno;
    if (::close(wy) != 0 && !blad) blad = errno;
    if (!blad && ::rename(tymczasowy.constData(), QFile::encodeName(cel).constData()) != 0) blad = errno;
    if (blad) ::unlink(tymczasowy.constData());
    return blad;
}

void ModelInstalatora::kopiujJeden(int i)
{
    const QString zr = zrodla[i];
    const QString c = cele[i];
    // 1. the source
    if (!QFileInfo::exists(zr)) throw Blad(QStringLiteral("Plik nie istnieje.\r\n") + zr);
    // 2. attributes of the target
    FixFileAttributes(c);
    // 3. names
    const TNazwaAplikacji nz = TNazwaAplikacji::zPliku(zr);
    const qint64 rozmiar = rozmiarPliku(zr);
    StanKopiowania st;
    st.indeks = i;
    st.liczba = int(zrodla.size());
    if (!nz.Produkt.isEmpty()) {
        st.produkt = nz.Produkt;
        st.data = nz.Uwagi;
        st.opis = nz.Opis;
        raport << QStringLiteral("- %1, %2  (%3)").arg(nz.Produkt, nz.Wersja, TekstRozmiaru(rozmiar));
    }
    // 4. what is copied
    st.zPliku = zr.toLower();
    st.doPliku = c.toLower();
    st.rozmiar = QStringLiteral("%1: %2 z %3").arg(TekstRozmiaru(rozmiar), TekstRozmiaru(skopiowane), TekstRozmiaru(suma));
    Q_EMIT kopiowanie(st);
    // 5. the copy (asked first when every replacement is to be confirmed)
    bool kopiuj = true;
    if (potwierdzaj && QFileInfo::exists(c))
        kopiuj = Komunikat(QStringLiteral("Czy zastąpić istniejący plik?\r\n") + c + QStringLiteral("\r\nnowy plik: ") + zr);
    if (kopiuj) {
        const int e = KopiujPlikBezpiecznie(zr, c);
        if (e) NazwaBleduSystemowego(BladPokaz, e);
    }
    // 6. counted when it is there
    const QFileInfo fc(c);
    if (fc.isFile()) skopiowane += fc.size();
    if (!fc.isFile()) return;
    OdnotujZainstalowany(c);
    // 7. the uninstaller
    if (NazwaProgramuKonczySie(c, QStringLiteral("usuwator"))) {
        const QString k = KluczDeinstalacji() + QStringLiteral("\\QOR");
        Rejestr::Zapisz(KorzenRejestru::Maszyna, k, QStringLiteral("DisplayName"), QStringLiteral("QOR - Usuwanie plików i programów"));
        Rejestr::Zapisz(KorzenRejestru::Maszyna, k, QStringLiteral("UninstallString"), c);
    }
    if (!JestProgramem(c)) return;
    // 8. the uninstall value with the first installation day
    const TNazwaAplikacji nc = TNazwaAplikacji::zPliku(c);
    const QString p = nc.Produkt.isEmpty() ? nc.Pelna : nc.Produkt;
    const QString plik = fc.fileName();
    if (!Rejestr::NazwyWartosci(KorzenRejestru::Maszyna, KluczDeinstalacji()).contains(plik, Qt::CaseInsensitive))
        Rejestr::Zapisz(KorzenRejestru::Maszyna, KluczDeinstalacji(), plik, QString::number(DzienNaLiczbe(Zegar::dzis())));
    // Where the program lies, as the program itself records it at its first start, so that
    // the uninstaller finds it before that.
    if (!nc.Produkt.isEmpty()) Rejestr::Zapisz(KorzenRejestru::Maszyna, QStringLiteral("Software\\QOR\\ścieżki"), nc.Produkt, c);
    // The uninstall record: the uninstaller is the program's own "/usuwator" (there is no
    // separate uninstaller program on Linux), written by the first program with windows.
    {
        const QString k = KluczDeinstalacji() + QStringLiteral("\\QOR");
        const QString stary = Rejestr::CzytajWartosc(KorzenRejestru::Maszyna, k, QStringLiteral("UninstallString"));
        // (A separate uninstaller program is recorded by its bare path.)
        const bool obecny = QFileInfo(stary).isFile() || QFileInfo(ProgramZExec(stary)).isFile();
        if (nc.Okna && !obecny) {
            Rejestr::Zapisz(KorzenRejestru::Maszyna, k, QStringLiteral("DisplayName"), QStringLiteral("QOR - Usuwanie plików i programów"));
            Rejestr::Zapisz(KorzenRejestru::Maszyna, k, QStringLiteral("UninstallString"), PolecenieExec(c) + QStringLiteral(" /usuwator"));
        }
    }
    // A command-line tool gets no desktop or menu entry.
    if (!nc.Okna) return;
    if (!p.contains(specjalne.slowoRodziny, Qt::CaseInsensitive) || p.contains(QLatin1String("opcje"), Qt::CaseInsensitive))
        UsunSkrot(srodowisko().folderPulpitu(), p);
    WpisPulpitu wpis{p, nc.Opis, c, IkonaProgramu(c, cele), QStringLiteral("Office;")};
    // 9. the desktop
    if (skrotyNaPulpicie && !NazwaProgramuKonczySie(c, QStringLiteral("instaluj"))) {
        int zaznaczone = 0;
        for (const auto& pr : programy) zaznaczone += pr.zaznaczony ? 1 : 0;
        bool menuWsrodCelow = false;
        for (const QString& x : cele) menuWsrodCelow |= NazwaProgramuKonczySie(x, specjalne.menu);
        const bool pomin = !dlaWszystkich && zaznaczone > 2 && !NazwaProgramuKonczySie(c, specjalne.menu) &&
                           !NazwaProgramuKonczySie(c, specjalne.druki) && menuWsrodCelow &&
                           NazwaProgramuKonczySie(srodowisko().plikProgramu(), QStringLiteral("instaluj"));
        if (!pomin && ZapiszSkrot(SciezkaSkrotu(srodowisko().folderPulpitu(), p), wpis))
            OdnotujZainstalowany(SciezkaSkrotu(srodowisko().folderPulpitu(), p));
    }
    // 10. the application menu
    if (skrotyWMenu) {
        UsunSkrot(srodowisko().folderMenu(), p);
        UsunSkrot(FolderRodziny(), p);
        UtworzFolderRodziny();
        if (!NazwaProgramuKonczySie(c, specjalne.opcje)) {
            WpisPulpitu wRodzinie = wpis;
            wRodzinie.kategorie = KategoriaRodziny() + QLatin1Char(';');
            if (ZapiszSkrot(SciezkaSkrotu(FolderRodziny(), p), wRodzinie)) OdnotujZainstalowany(SciezkaSkrotu(FolderRodziny(), p));
            else if (ZapiszSkrot(SciezkaSkrotu(srodowisko().folderMenu(), p), wpis))
                OdnotujZainstalowany(SciezkaSkrotu(srodowisko().folderMenu(), p));
        }
    }
}

void ModelInstalatora::KopiujPliki()
{
    skopiowane = 0;
    raport.clear();
    // The target folders the installer made are its own; the uninstaller removes them when empty.
    for (QString f = QDir::cleanPath(cel); !f.isEmpty() && !QFileInfo::exists(f); f = QFileInfo(f).absolutePath())
        OdnotujZainstalowany(f, QStringLiteral("folder"));
    {
        ZajetyKursor kursor;
        for (int i = 0; i < zrodla.size(); ++i) {
            try {
                kopiujJeden(i);
            } catch (const Blad& b) {
                Komunikat(b.tekst());
            } catch (const std::exception& e) {
                Komunikat(QStringLiteral("%") + QString::fromLocal8Bit(e.what()));
            }
        }
    }
    // The fonts that come with the programs, once.
    for (const QString& f : {QStringLiteral("tahoma.ttf"), QStringLiteral("tahomabd.ttf")}) {
        const QString zr = zrodlo + f;
        const QString c = cel + f;
        if (QFileInfo(zr).isFile() && !QFileInfo::exists(c) && KopiujPlikBezpiecznie(zr, c) == 0) OdnotujZainstalowany(c);
    }
    Rejestr::Zapisz(KorzenRejestru::Uzytkownik, QStringLiteral("Software\\QOR"), QStringLiteral("Czcionki"), cel);
    StanKopiowania st;
    st.indeks = st.liczba = int(zrodla.size());
    Q_EMIT kopiowanie(st);
}

void ModelInstalatora::Zakoncz()
{
    QString tekst;
    for (const QString& n : {QStringLiteral("readme.txt"), QStringLiteral("czytajto.txt")}) {
        QFile f(zrodlo + n);
        if (!f.exists()) continue;
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray b = f.read(4 << 20);
            tekst = TekstPliku(b);
        }
        break;
    }
    if (tekst.trimmed().isEmpty()) return;
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The message list of the control set (request "listaKomunikatow", ui/qorMessageListBox.h).
    zapytaj({QStringLiteral("listaKomunikatow"),
             {{QStringLiteral("tytul"), QStringLiteral("Ważne informacje")},
              {QStringLiteral("naglowek"),
               QStringLiteral("Przeczytaj ważne informacje, dotyczące programów zamieszczonych na tej płycie.")},
              {QStringLiteral("linie"), tekst.split(QLatin1Char('\n'))},
              {QStringLiteral("ikona"), QStringLiteral("informacja")}}});
}

QString TekstPliku(const QByteArray& b)
{
    if (b.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(b.mid(3));
    // Valid UTF-8 is read as UTF-8 (a text with Polish letters in Windows-1250 is not valid UTF-8).
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString t = utf8.decode(b);
    if (!utf8.hasError()) return t;
    return cp1250::dekoduj(b);
}

QString IkonaProgramu(const QString& program, const QStringList& doSkopiowania)
{
    // The icon the package installed beside the program's tree (<target>/share/icons/...), else
    // the theme's name of it.
    const QString korzen = QFileInfo(QFileInfo(program).absolutePath()).absolutePath();
    const QString svg = korzen + QStringLiteral("/share/icons/hicolor/scalable/apps/pl.qor.orba.svg");
    if (QFileInfo(svg).isFile() || doSkopiowania.contains(svg)) return svg;
    return QStringLiteral("pl.qor.orba");
}

void UsunWpisAutostartuAktualizacji()
{
    const QString folder = (srodowisko().korzen().isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                                            : srodowisko().korzen() + QStringLiteral("/config")) +
                           QStringLiteral("/autostart/");
    const QFileInfo fi(folder + QStringLiteral("okrevia-aktualizacja.desktop"));
    if (fi.isFile() || fi.isSymLink()) QFile::remove(fi.filePath());
}

} // namespace qor::setup

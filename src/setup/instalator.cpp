#include "setup/instalator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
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
#include "ui/qorMessageListBox.h"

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
    return ZUkosnikiem(srodowisko().folderProgramu());
}

void ModelInstalatora::ustawCel(const QString& folder)
{
    cel = ZUkosnikiem(QDir::cleanPath(folder));
}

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
    Rejestr::Zapisz(KorzenRejestru::Uzytkownik, KluczInstalatora(), QStringLiteral("cbSzybkieUruchamianie.Checked"),
                    szybkieUruchamianie);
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
    for (const QString& p : SzukajPlikow({zrodlo}, s))
        if (JestProgramem(p)) pliki << p;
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
        const QStringList maski{QStringLiteral("*.dat"), QStringLiteral("*.txt"), QStringLiteral("*.htm?"),
                                QStringLiteral("*.hlp"), QStringLiteral("*.wav"), QStringLiteral("*.dll")};
        const QFileInfoList wpisy = QDir(zrodlo).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString& m : maski)
            for (const QFileInfo& w : wpisy)
                if (!w.isSymLink() && PasujeDoMaski(w.fileName(), m)) DodajPlik(w.absoluteFilePath());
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
        tymczasowy = QFile::encodeName(fc.absolutePath() + QStringLiteral("/.%1.qor-%2-%3")
                                                              .arg(fc.fileName())
                                                              .arg(::getpid())
                                                              .arg(i));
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
    if (!nc.Produkt.isEmpty())
        Rejestr::Zapisz(KorzenRejestru::Maszyna, QStringLiteral("Software\\QOR\\ścieżki"), nc.Produkt, c);
    if (!p.contains(specjalne.slowoRodziny, Qt::CaseInsensitive) || p.contains(QLatin1String("opcje"), Qt::CaseInsensitive))
        UsunSkrot(srodowisko().folderPulpitu(), p);
    WpisPulpitu wpis{p, nc.Opis, c, QString(), QStringLiteral("Office;")};
    // 9. the desktop
    if (skrotyNaPulpicie && !NazwaProgramuKonczySie(c, QStringLiteral("instaluj"))) {
        int zaznaczone = 0;
        for (const auto& pr : programy) zaznaczone += pr.zaznaczony ? 1 : 0;
        bool menuWsrodCelow = false;
        for (const QString& x : cele) menuWsrodCelow |= NazwaProgramuKonczySie(x, specjalne.menu);
        const bool pomin = !dlaWszystkich && zaznaczone > 2 && !NazwaProgramuKonczySie(c, specjalne.menu) &&
                           !NazwaProgramuKonczySie(c, specjalne.druki) && menuWsrodCelow &&
                           NazwaProgramuKonczySie(srodowisko().plikProgramu(), QStringLiteral("instaluj"));
        if (!pomin) ZapiszSkrot(SciezkaSkrotu(srodowisko().folderPulpitu(), p), wpis);
    }
    // 10. the application menu
    if (skrotyWMenu) {
        UsunSkrot(srodowisko().folderMenu(), p);
        UsunSkrot(FolderRodziny(), p);
        UtworzFolderRodziny();
        if (!NazwaProgramuKonczySie(c, specjalne.opcje)) {
            WpisPulpitu wRodzinie = wpis;
            wRodzinie.kategorie = KategoriaRodziny() + QLatin1Char(';');
            if (!ZapiszSkrot(SciezkaSkrotu(FolderRodziny(), p), wRodzinie))
                ZapiszSkrot(SciezkaSkrotu(srodowisko().folderMenu(), p), wpis);
        }
    }
}

void ModelInstalatora::KopiujPliki()
{
    skopiowane = 0;
    raport.clear();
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
        if (QFileInfo(zr).isFile() && !QFileInfo::exists(c)) KopiujPlikBezpiecznie(zr, c);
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
            tekst = b.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(b.mid(3)) : cp1250::dekoduj(b);
        }
        break;
    }
    if (tekst.trimmed().isEmpty()) return;
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ui::PokazListeKomunikatow(QStringLiteral("Ważne informacje"),
                              QStringLiteral("Przeczytaj ważne informacje, dotyczące programów zamieszczonych na tej płycie."),
                              tekst.split(QLatin1Char('\n')));
}

void UsunWpisAutostartuAktualizacji()
{
    const QString folder = (srodowisko().korzen().isEmpty()
                                ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                : srodowisko().korzen() + QStringLiteral("/config")) +
                           QStringLiteral("/autostart/");
    const QFileInfo fi(folder + QStringLiteral("okrevia-aktualizacja.desktop"));
    if (fi.isFile() || fi.isSymLink()) QFile::remove(fi.filePath());
}

} // namespace qor::setup

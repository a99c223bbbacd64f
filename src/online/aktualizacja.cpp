#include "online/aktualizacja.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <cstdlib>

#include "app/aplikacja.h"
#include "app/menu_pulpitu.h"
#include "app/nazwa_aplikacji.h"
#include "app/qorbackup.h"
#include "app/uslugi.h"
#include "online/klient_http.h"
#include "online/konfiguracja.h"
#include "online/podpis.h"
#include "online/powloka.h"
#include "persistence/blad.h"
#include "persistence/komunikaty.h"
#include "persistence/rejestr_magazyn.h"
#include "persistence/slownie.h"
#include "persistence/srodowisko.h"
#include "persistence/start.h"
#include "persistence/tekst.h"
#include "persistence/ustawienia.h"
#include "persistence/zapis.h"
#include "persistence/zegar.h"

namespace qor {
namespace {

struct StanAktualizacji {
    std::function<void()> zakonczenie; // the program's end after the installer started
};
std::function<void()>& zakonczenie() { return srodowisko().stan<StanAktualizacji>().zakonczenie; }

void zakonczProgram()
{
    if (zakonczenie()) {
        zakonczenie()();
        return;
    }
    // At once, saving no data; the end hooks still take down the single-instance marker, and the
    // settings and registry writes collected by the open groups (the accepted list's number among
    // them) are written before the end.
    ZakonczNatychmiast(0);
}

// A copy of a file written whole through a temporary file: the number of bytes copied, or a
// negative error code (-2 the source cannot be read, -5 the copy cannot be written).
qint64 kopiujPlik(const QString& z, const QString& na)
{
    QFile zrodlo(z);
    if (!zrodlo.open(QIODevice::ReadOnly)) return -2;
    QSaveFile cel(na);
    cel.setDirectWriteFallback(false);
    if (!cel.open(QIODevice::WriteOnly)) return -5;
    qint64 razem = 0;
    QByteArray bufor(256 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = zrodlo.read(bufor.data(), bufor.size());
        if (n < 0) return -2;
        if (n == 0) break;
        if (cel.write(bufor.constData(), n) != n) return -5;
        razem += n;
    }
    if (!cel.commit()) return -5;
    return razem;
}

// The free bytes of the disk holding a folder (-1 when unknown).
qint64 wolneMiejsce(const QString& folder)
{
    const QStorageInfo d(folder);
    return d.isValid() && d.isReady() ? d.bytesAvailable() : -1;
}

QString cytujExec(const QString& s)
{
    // A quoted argument of a desktop entry's Exec key.
    QString w;
    for (QChar c : s) {
        // The quoting rule, then the string escape of the file: a backslash is four, the others two.
        if (c == u'\\') w += QStringLiteral("\\\\\\");
        else if (c == u'"' || c == u'`' || c == u'$') w += QStringLiteral("\\\\");
        if (c == u'%') w += u'%';
        w += c;
    }
    return u'"' + w + u'"';
}

QString folderMenu()
{
    // The desktop's menu entries of the user ($XDG_DATA_HOME/applications); under a root of the
    // environment, inside it.
    if (!srodowisko().korzen().isEmpty()) return srodowisko().korzen() + QStringLiteral("/share/applications");
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
}

} // namespace

void UstawZakonczenieProgramu(std::function<void()> f) { zakonczenie() = std::move(f); }

QString PlikAutostartuAktualizacji(const QString& nazwaPliku)
{
    QString nazwa;
    for (QChar c : nazwaPliku)
        nazwa += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'.' || c == u'-' || c == u'_' ? c : QChar(u'_');
    // The configuration folder is $XDG_CONFIG_HOME/qor; autostart entries live beside it.
    const QDir konfiguracja = QFileInfo(srodowisko().folderKonfiguracji()).dir();
    return konfiguracja.filePath(QStringLiteral("autostart/okrevia-aktualizacja-") + nazwa + QStringLiteral(".desktop"));
}

QString WpisAutostartu(const QString& instalator, const QString& folderDanych, const QString& wpis)
{
    // The shell gets the paths as its positional arguments, never inside its script.
    const QString skrypt = QStringLiteral("rm -f -- \"$0\"; exec \"$1\" -o \"$2\"");
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=Okrevia: aktualizacja programu\n") + QStringLiteral("Exec=/bin/sh -c ") +
           cytujExec(skrypt) + u' ' + cytujExec(wpis) + u' ' + cytujExec(instalator) + u' ' + cytujExec(folderDanych) +
           QStringLiteral("\nTerminal=false\nNoDisplay=true\nX-GNOME-Autostart-enabled=true\n");
}

bool PlikProgramu(const QString& sciezka)
{
    if (sciezka.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) return true;
    return !CzytajBlokWersji(sciezka).isEmpty();
}

QString OgonBleduListy()
{
    return QStringLiteral("\r\nSpróbuj jeszcze raz za jakiś czas ") + QStringLiteral("lub ściągnij nasze programy wprost z ") +
           serwis::Witryna();
}

// ---- the flow -------------------------------------------------------------------------------

TAutoAktualizacja::TAutoAktualizacja(const QString& produkt, QObject* parent)
    : QObject(parent),
      produkt_(produkt),
      ostatniDzien_(OstatniaAktualizacja(produkt)),
      klient_(new KlientHttp(this))
{
    connect(klient_, &KlientHttp::wyslano, this, &TAutoAktualizacja::status);
}

TAutoAktualizacja::~TAutoAktualizacja() = default;

bool TAutoAktualizacja::porazkaListy(const QString& tekst, const QString& powod)
{
    ostatniBlad_ = tekst;
    ostatniPowod_ = powod;
    if (!cicho_) Komunikat(tekst + (powod.isEmpty() ? QString() : QStringLiteral("\r\n") + powod) + OgonBleduListy());
    klient_->Przerwij();
    return false;
}

bool TAutoAktualizacja::PobierzListe()
{
    lista_ = {};
    daty_.clear();
    ostatniBlad_.clear();
    ostatniPowod_.clear();
    trwa_ = true;
    struct Koniec {
        bool& t;
        ~Koniec() { t = false; }
    } koniec{trwa_};
    klient_->UstawNaglowki(QStringLiteral("AA2002 ") + produkt_, produkt_);
    const QUrl adres(serwis::AdresSerwera() + QStringLiteral("a.qor"));
    if (!adres.isValid() || adres.host().isEmpty())
        return porazkaListy(QStringLiteral("Nie udało się pobrać danych."),
                            QStringLiteral("Nieprawidłowy adres serwera aktualizacji: ") + serwis::AdresSerwera());
    QByteArray dane, podpisTekst;
    const WynikHttp w = klient_->Pobierz(adres, dane, 4 << 20);
    if (zamkniety_) return false;
    if (w.blad) return porazkaListy(QStringLiteral("Nie udało się pobrać danych!"), klient_->OpisBledu(w, adres));
    if (dane.isEmpty()) return porazkaListy(QStringLiteral("Nie udało się pobrać prawidłowych danych!"));
    // The maker's signature: no list is used that the maker did not sign.
    const QUrl adresPodpisu(adres.toString() + QStringLiteral(".sig"));
    const WynikHttp ws = klient_->Pobierz(adresPodpisu, podpisTekst, 4096);
    if (zamkniety_) return false;
    // A signature that could not be fetched for a reason of the network says so.
    if (ws.blad && ws.status < 400)
        return porazkaListy(QStringLiteral("Nie udało się pobrać danych!"), klient_->OpisBledu(ws, adresPodpisu));
    const QByteArray klucz = podpis::ZTekstuHex(serwis::KluczPubliczny().toLatin1(), 32);
    const QByteArray sygnatura = ws.blad ? QByteArray() : podpis::ZTekstuHex(podpisTekst, 64);
    if (!podpis::Sprawdz(dane, sygnatura, klucz)) {
        DopiszRaportAktualizacji(QStringLiteral("ERROR: lista bez prawidłowego podpisu"));
        return porazkaListy(QStringLiteral("Lista aktualizacji nie ma prawidłowego podpisu producenta!"),
                            QStringLiteral("Ktoś mógł ją podmienić po drodze, więc ze względów bezpieczeństwa nic nie zostanie pobrane."));
    }
    ListaAktualizacji lista = CzytajListe(dane, produkt_);
    // A list older than the last one accepted: an old signed list sent again (to bring back files
    // that were replaced since) is refused.
    const qint64 ostatni = NumerOstatniejListy(produkt_);
    if (lista.numer < ostatni) {
        DopiszRaportAktualizacji(SafeFormat(u"ERROR: lista numer %d starsza niż ostatnio przyjęta (%d)", lista.numer, ostatni));
        return porazkaListy(QStringLiteral("Serwer przysłał starszą listę aktualizacji niż ostatnio pobrana!"),
                            SafeFormat(u"Numer listy: %d, ostatnio przyjęta: %d. Ze względów bezpieczeństwa nic nie zostanie pobrane.",
                                       lista.numer, ostatni));
    }
    QString blad;
    if (!ZapiszCalyPlik(FolderDanych() + QStringLiteral("a.qor"), dane, &blad))
        return porazkaListy(QStringLiteral("Nie udało się zapisać listy aktualizacji ") + FolderDanych() + QStringLiteral("a.qor"), blad);
    lista_ = std::move(lista);
    if (lista_.informacja.isEmpty()) return porazkaListy(QStringLiteral("Nie udało się pobrać prawidłowych danych!"));
    if (lista_.numer > ostatni) ZapiszNumerOstatniejListy(produkt_, lista_.numer);
    Q_EMIT status(QStringLiteral("pobieranie danych z serwera QOR"));
    if (lista_.pliki.isEmpty()) return porazkaListy(QStringLiteral("Nie ma żadnych plików do zaktualizowania!"));
    // The date of each file.
    klient_->UstawNaglowki(QStringLiteral("AA/2002/09"), QStringLiteral("Studio QOR: Automatyczna Aktualizacja 2002"));
    for (const PlikAktualizacji& p : std::as_const(lista_.pliki)) {
        double data = 0;
        if (!p.bezpieczna) {
            DopiszRaportAktualizacji(QStringLiteral("ERROR: odrzucona nazwa pliku z listy aktualizacji: ") + p.nazwa);
            daty_ << data;
            continue;
        }
        const QUrl adresPliku(AdresPliku(0, QString(), p.sciezka));
        const WynikHttp h = klient_->Naglowki(adresPliku, [&](const QString& linia) {
            Q_EMIT status(linia);
            if (!linia.contains(QLatin1String("Last-Modified"), Qt::CaseInsensitive)) return true;
            DopiszRaportAktualizacji(QStringLiteral("HEAD: ") + linia);
            data = DataZNaglowka(linia);
            return false;
        });
        if (zamkniety_) return false;
        if (h.blad && h.status != 404)
            DopiszRaportAktualizacji(QStringLiteral("ERROR: ") + p.nazwa + QStringLiteral(": ") + klient_->OpisBledu(h, adresPliku));
        daty_ << data;
    }
    return true;
}

QStringList TAutoAktualizacja::EtykietyPlikow() const
{
    QStringList w;
    for (int i = 0; i < lista_.pliki.size(); ++i)
        w << (lista_.pliki[i].bezpieczna ? EtykietaPliku(lista_.pliki[i], daty_.value(i), ostatniDzien_)
                                         : EtykietaOdrzuconego(lista_.pliki[i]));
    return w;
}

int TAutoAktualizacja::LosowySerwer(int ile) { return ile <= 1 ? 0 : int(QRandomGenerator::global()->bounded(ile)); }

bool TAutoAktualizacja::PrzygotujAktualizacje(bool zachowajProgram, bool kopiaZapasowa)
{
    const TNazwaAplikacji& n = TNazwaAplikacji::programu();
    const QString program = srodowisko().plikProgramu();
    if (zachowajProgram &&
        Komunikat(QStringLiteral("Czy zachować bieżącą wersję programu?\r\nWykonam do niej skrót w menu programów? Możesz go później ") +
                  QStringLiteral("bez problemu skasować w dowolnym momencie."))) {
        const QFileInfo zrodlo(program);
        // The kept copy is the user's file: it goes into the data folder, never beside the
        // installed program (a read-only folder for every package user).
        const QString dane = srodowisko().folderDanych();
        QDir().mkpath(dane);
        const QString kopia = QDir(dane).filePath(QStringLiteral("_AA_") + n.Wersja + QStringLiteral("_") + zrodlo.fileName());
        if (QFileInfo::exists(kopia)) QFile::setPermissions(kopia, QFile::permissions(kopia) | QFileDevice::WriteOwner);
        const qint64 ile = kopiujPlik(program, kopia);
        if (ile < 0 || QFileInfo(kopia).size() != zrodlo.size())
            ZglosBlad(QStringLiteral("Nie udało się skopiować pliku!\r\n") + QDir::toNativeSeparators(program) + QStringLiteral(" -> ") +
                      QDir::toNativeSeparators(kopia));
        QFile::setPermissions(kopia, zrodlo.permissions());
        QFile f(kopia);
        if (f.open(QIODevice::ReadWrite)) f.setFileTime(zrodlo.lastModified(), QFileDevice::FileModificationTime);
        // The menu entry in the family's "Zachowane" submenu (failures do not matter).
        const QString menu = folderMenu();
        if (!menu.isEmpty() && QDir().mkpath(menu)) {
            const QString nazwa = n.Produkt + QStringLiteral(" (sprzed aktualizacji ") + DataKrotka(DataNaLiczbe(Zegar::teraz())) + u')';
            const QString wpis = QStringLiteral("[Desktop Entry]\nType=Application\nName=") + nazwa + QStringLiteral("\nExec=env ") +
                                 cytujExec(QStringLiteral("QOR_PROGRAM_DIR=") + srodowisko().folderProgramu()) + u' ' + cytujExec(kopia) +
                                 QStringLiteral("\nCategories=X-Programy-QOR-Zachowane;\nTerminal=false\n");
            ZapiszCalyPlik(QDir(menu).filePath(QStringLiteral("qor-zachowane-") + QFileInfo(kopia).fileName() + QStringLiteral(".desktop")),
                           wpis.toUtf8());
            const QString katalogMenu = srodowisko().folderUkladuMenu() + QStringLiteral("/applications-merged");
            if (QDir().mkpath(katalogMenu)) {
                const QString xml = app::XmlMenuScalonego({RodzinaProduktow(), QStringLiteral("Zachowane")},
                                                          QStringLiteral("X-Programy-QOR-Zachowane"));
                ZapiszCalyPlik(QDir(katalogMenu).filePath(QStringLiteral("programy-qor-zachowane.menu")), xml.toUtf8());
            }
        }
    }
    if (!kopiaZapasowa) return true;
    // The big copy of the backup module, asking first; a registered replacement (tests) instead.
    const DuzaKopiaPrzedAktualizacja& duza = DuzaKopiaPrzedAktualizacji();
    const bool zrobiona = duza ? duza(RodzinaProduktow(), program) : ZrobDuzaKopie(RodzinaProduktow(), program, true, true, true);
    if (zrobiona) return true;
    if (!Komunikat(QStringLiteral("Niestety, nie udało się wykonać kopii zapasowej.\r\nMożesz kontynuować na własne ryzyko.")))
        ZglosBlad(QStringLiteral("Przerwano!"));
    return true;
}

int TAutoAktualizacja::PobierzWybrane(const QList<int>& indeksy, const Opcje& o)
{
    int pobrane = 0;
    trwa_ = true;
    for (int i : indeksy) {
        if (zamkniety_) break;
        if (i < 0 || i >= lista_.pliki.size() || !lista_.pliki[i].bezpieczna) continue;
        try {
            if (PobierzPlik(lista_.pliki[i], o)) ++pobrane;
        } catch (const Blad& b) {
            Komunikat(b.tekst());
        } catch (const std::exception&) {
        }
    }
    trwa_ = false;
    return pobrane;
}

bool TAutoAktualizacja::PobierzPlik(const PlikAktualizacji& p, const Opcje& o)
{
    if (!BezpiecznaNazwaPliku(p.nazwa)) {
        Komunikat(QStringLiteral("Nieprawidłowa nazwa pliku na liście aktualizacji: ") + p.nazwa);
        return false;
    }
    const QString cel = FolderDanych() + p.nazwa;
    const QUrl adres(AdresPliku(o.serwer, o.host, p.sciezka));
    Q_EMIT plik(cel, adres.toString());
    // The sizes before anything is written: the list's size of the file, the announced length
    // and the free space of the data folder.
    const qint64 rozmiarListy = lista_.rozmiary.value(MaleLitery(p.nazwa), -1);
    const qint64 wolne = wolneMiejsce(QFileInfo(cel).absolutePath());
    const auto kB = [](qint64 n) { return SafeFormat(u"%.3f kB", double(n) / 1000.0); };
    const auto bezMiejsca = [&](qint64 potrzeba) {
        return QStringLiteral("Za mało miejsca na dysku, aby pobrać plik ") + cel + QStringLiteral("\r\n") + QStringLiteral("Plik ma ") +
               kB(potrzeba) + QStringLiteral(", a wolne jest ") + kB(wolne) +
               QStringLiteral(". Zwolnij miejsce na dysku i powtórz aktualizację.");
    };
    const auto odmowa = [&](const QString& tekst) {
        DopiszRaportAktualizacji(QStringLiteral("ERROR: ") + tekst);
        Komunikat(tekst);
        return false;
    };
    if (rozmiarListy >= 0 && wolne >= 0 && rozmiarListy > wolne) return odmowa(bezMiejsca(rozmiarListy));
    QSaveFile plikTymczasowy(cel); // in the target's folder; renamed over the target only at the end
    plikTymczasowy.setDirectWriteFallback(false);
    if (!plikTymczasowy.open(QIODevice::WriteOnly)) {
        Komunikat(QStringLiteral("Nie udało się zapisać pliku ") + cel + QStringLiteral("\r\n") + plikTymczasowy.errorString());
        return false;
    }
    klient_->UstawNaglowki(QStringLiteral("AA/2002/09"), QStringLiteral("Studio QOR: Automatyczna Aktualizacja 2002"));
    podpis::Sha256 skrot;
    QElapsedTimer czas;
    czas.start();
    const QMetaObject::Connection polaczenie = connect(klient_, &KlientHttp::odebrano, this, [&](qint64 ile, qint64 razem) {
        Q_EMIT status(QStringLiteral("otrzymuję dane"));
        const double minelo = double(czas.elapsed()) / 86400000.0;
        const QString tekst = SafeFormat(u"%.3f kB z %.3f kB", double(ile) / 1000.0, double(qMax<qint64>(razem, 0)) / 1000.0) +
                              QStringLiteral("\r\n") +
                              SafeFormat(u"%s z %s", CzasTrwania(minelo),
                                         CzasTrwania(minelo * double(qMax<qint64>(razem, 0)) / double(ile + 1)));
        Q_EMIT postep(tekst, ile, razem);
    });
    trwa_ = true;
    QString powodOdmowy;
    const auto sprawdzDlugosc = [&](qint64 dlugosc) {
        if (dlugosc < 0) return true;
        if (rozmiarListy >= 0 && dlugosc > rozmiarListy)
            powodOdmowy = QStringLiteral("Serwer zapowiada plik ") + p.nazwa + QStringLiteral(" większy (") + kB(dlugosc) +
                          QStringLiteral("), niż podaje lista aktualizacji (") + kB(rozmiarListy) +
                          QStringLiteral("). Plik nie został pobrany.");
        else if (wolne >= 0 && dlugosc > wolne) powodOdmowy = bezMiejsca(dlugosc);
        return powodOdmowy.isEmpty();
    };
    // At most the list's size; without it (an older list), at most the free space.
    const qint64 limit = rozmiarListy >= 0 ? rozmiarListy : wolne;
    const WynikHttp w = klient_->PobierzDo(
        adres, plikTymczasowy, [&skrot](const char* d, qsizetype n) { skrot.dodaj(d, n); }, limit, sprawdzDlugosc);
    disconnect(polaczenie);
    Q_EMIT postep(SafeFormat(u"%.3f kB", double(w.odebrano) / 1000.0), w.odebrano, w.dlugosc);
    if (zamkniety_ || w.przerwano) {
        plikTymczasowy.cancelWriting();
        return false;
    }
    if (w.odrzucono) {
        plikTymczasowy.cancelWriting();
        if (powodOdmowy.isEmpty())
            powodOdmowy = rozmiarListy >= 0
                              ? QStringLiteral("Serwer przysłał więcej danych, niż podaje lista aktualizacji dla pliku ") + p.nazwa +
                                    QStringLiteral(" (") + kB(rozmiarListy) + QStringLiteral("). Plik nie został pobrany.")
                              : bezMiejsca(w.odebrano);
        return odmowa(powodOdmowy);
    }
    // Every check before anything happens to the old file.
    QString blad;
    const QByteArray oczekiwana = lista_.sumy.value(MaleLitery(p.nazwa));
    // A reply cut short ends with the connection closed by the server: it is the short file.
    const bool krotszy = w.dlugosc >= 0 && w.odebrano > 0 && w.odebrano < w.dlugosc &&
                         (w.blad == 0 || w.blad == siec::kBladZamknietePolaczenie);
    if (w.blad && !krotszy)
        blad = QString::number(w.blad) + QStringLiteral(": Nie udało się pobrać danych!\r\n") + klient_->OpisBledu(w, adres);
    else if (w.odebrano == 0) blad = QStringLiteral("Nie udało się pobrać prawidłowych danych!");
    else if (krotszy)
        blad = QStringLiteral("Pobrano plik mniejszy niż oczekiwano. Zapewne coś po drodze uszkodziło plik. Powtórz jeszcze raz procedurę "
                              "aktualizacji o innej porze albo zamów aktualizację na CD-ROM.");
    else if (oczekiwana.isEmpty() || skrot.wynikHex() != oczekiwana)
        blad = QStringLiteral("Pobrany plik ") + p.nazwa +
               QStringLiteral(" różni się od pliku opisanego na liście aktualizacji (suma kontrolna SHA-256). Zapewne coś po drodze "
                              "uszkodziło albo podmieniło plik. Powtórz jeszcze raz procedurę aktualizacji o innej porze albo zamów "
                              "aktualizację na CD-ROM.");
    QString kopia;
    if (blad.isEmpty() && QFileInfo::exists(cel)) {
        kopia = QFileInfo(cel).dir().filePath(QStringLiteral("Kopia ") + p.nazwa);
        if (QFileInfo::exists(kopia) && !QFile::remove(kopia))
            blad = QStringLiteral("Nie udało się wykonać kopii zapasowej pliku ") + cel + QStringLiteral("\r\nAktualizacja przerwana!");
        else if (const qint64 ile = kopiujPlik(cel, kopia); ile <= 0) {
            if (ile == 0) QFile::remove(kopia);
            blad = SafeFormat(u"Błąd biblioteki LZ %d", ile);
        }
    }
    if (blad.isEmpty() && !plikTymczasowy.commit()) blad = QStringLiteral("Nie udało się zapisać pliku ") + cel;
    if (!blad.isEmpty()) {
        plikTymczasowy.cancelWriting();
        DopiszRaportAktualizacji(QStringLiteral("ERROR: ") + blad);
        Komunikat(blad);
        return false;
    }
    srodowisko().odnotujPlikAktualizacji(cel); // loses to a newer shipped file after a package upgrade
    const bool program = PlikProgramu(cel);
    if (program) // executable only now that it is checked and in place
        QFile::setPermissions(cel, QFile::permissions(cel) | QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup |
                                       QFileDevice::ExeOther);
    DopiszRaportAktualizacji(SafeFormat(u"OK: %s, %.3f kB", cel, double(w.odebrano) / 1000.0));
    QString tekst = QStringLiteral("Pobrałem plik ") + SafeFormat(u"OK: %s, %.3f kB", cel, double(w.odebrano) / 1000.0) +
                    QStringLiteral("\r\nUruchom program ponownie, aby zobaczyć zmiany.");
    if (!kopia.isEmpty())
        tekst += QStringLiteral("\r\n\r\nW razie błędu masz na dysku kopię zapasową ") + QStringLiteral("w pliku ") + kopia;
    Komunikat(tekst);
    if (!program) return true;
    if (o.szybko &&
        Komunikat(QStringLiteral("Czy zamknąć program i zainstalować nową aktualizację?\r\nJeśli wybierzesz Nie, aktualizacja zostanie ") +
                  QStringLiteral("przeprowadzona tradycyjnie, czyli po ponownym zalogowaniu."))) {
        if (QProcess::startDetached(cel, {})) {
            zakonczProgram();
            return true;
        }
    }
    QString bladWpisu;
    const QString wpis = PlikAutostartuAktualizacji(p.nazwa);
    QDir().mkpath(QFileInfo(wpis).absolutePath());
    if (!ZapiszCalyPlik(wpis, WpisAutostartu(cel, FolderDanych(), wpis).toUtf8(), &bladWpisu))
        Komunikat(QStringLiteral("!Nie udało się zapisać wpisu autostartu ") + wpis + QStringLiteral("\r\n") + bladWpisu);
    Komunikat(cel + QStringLiteral("\r\nTen plik EXE zostanie zaktualizowany przy ") + QStringLiteral("następnym zalogowaniu.\r\n") +
              QStringLiteral("Zamknij wszystkie programy, wyloguj się ") + QStringLiteral("i zaloguj jeszcze raz!"));
    return true;
}

void TAutoAktualizacja::Zamknij()
{
    zamkniety_ = true;
    klient_->Przerwij();
}

} // namespace qor

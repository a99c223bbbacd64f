#include "app/odtwarzanie.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

#include <cstdio>
#include <cstdlib>

#include "app/aplikacja.h"
#include "app/qorbackup.h"
#include "persistence/komunikaty.h"
#include "persistence/obsluga_splash.h"
#include "persistence/pliki_danych.h"
#include "persistence/rejestr_magazyn.h"
#include "persistence/srodowisko.h"
#include "persistence/slownie.h"
#include "persistence/start.h"
#include "persistence/tekst.h"
#include "persistence/zapis.h"
#include "persistence/zegar.h"

namespace qor {
namespace {

// The restore window and the program's end, as the shell sets them.
struct StanOdtwarzania {
    std::function<bool(const QString&)> okno;
    std::function<void()> zakonczenie;
};
std::function<bool(const QString&)>& oknoOdtwarzania() { return srodowisko().stan<StanOdtwarzania>().okno; }
std::function<void()>& zakonczenie() { return srodowisko().stan<StanOdtwarzania>().zakonczenie; }

const QString kOstrzezenie = QStringLiteral(
    "Jeśli aktualnie są uruchomione jakieś inne programy QOR, zakmnij je teraz - inaczej odtwarzanie danych się nie powiedzie.");
const QString kPytanie = QStringLiteral("Czy odtworzyć plik z kopii zapasowej? Aktualna zawartość tego pliku zostanie utracona!");

} // namespace

void UstawOknoOdtwarzania(std::function<bool(const QString&)> okno) { oknoOdtwarzania() = std::move(okno); }
void UstawKoniecPoOdtworzeniu(std::function<void()> koniec) { zakonczenie() = std::move(koniec); }

void ZakonczProgramPoOdtworzeniu()
{
    if (zakonczenie()) {
        zakonczenie()();
        return;
    }
    // The end hooks write the settings and remove the instance marker; no list is saved. The
    // program may end inside a group of writes (the start-up's, when the options window runs
    // from "/kopiezapasowe"): what the groups collected is written before the process goes.
    ZakonczNatychmiast(0);
}

namespace {
// What an entry is, in parentheses: its data kind, the settings file and the registry stores a
// big copy holds too, or "(nieznany plik!)".
QString etykietaWpisu(const QString& nazwa)
{
    const QString n = QFileInfo(nazwa).fileName();
    if (n.compare(QFileInfo(srodowisko().plikUstawien()).fileName(), Qt::CaseInsensitive) == 0) return QStringLiteral("(plik ustawień)");
    if (n.startsWith(QLatin1String("rejestr-"), Qt::CaseInsensitive) && n.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
        return QStringLiteral("(ustawienia programów)");
    const QString e = KindLabel(nazwa);
    return e.startsWith(u'(') ? e : u'(' + e + u')';
}
} // namespace

QString LiniaPozycji(const TCABFileEntry& e, const QString& cel)
{
    return SafeFormat(u"<z>%s|%s</z> <b>%s</b>  %s %s - %s<br>jako: <a href=\"%s|%s\">%s</a>", e.Name, cel, e.Name, etykietaWpisu(e.Name),
                      FormatujDate(u"d mmmmm yyyy, h:mm", e.DateTime), RozmiarSlownie(e.Size, false), e.Name, cel, cel);
}

TOdtwarzanieKopii::TOdtwarzanieKopii(const QString& archiwum) { CABFile1.CABFile = archiwum; }

QString CelOdtwarzania(const QString& wpis)
{
    QString cel = CurrentPathOfFile(wpis);
    if (!cel.isEmpty()) return cel;
    // A kind whose list is not open in this run (the options window of "/kopiezapasowe" runs
    // before the data are loaded): where the kind's file is recorded, else its default place.
    const int k = KindOfFile(wpis);
    if (k != 0) return ResolveDataPath(k, QString(), false);
    // The registry stores a big copy holds.
    for (const QString& p : {srodowisko().plikRejestruUzytkownika(), srodowisko().plikRejestruMaszyny()})
        if (QFileInfo(p).fileName().compare(wpis, Qt::CaseInsensitive) == 0) return p;
    // The user's own copy of a shipped data file (the map's county data): back into the data folder.
    if (JestWlasnaKopiaDanychWydania(wpis)) return srodowisko().plikDoZapisu(wpis);
    return QString();
}

void TOdtwarzanieKopii::Wczytaj()
{
    pozycje_.clear();
    CABFile1.ReadContents();
    if (CABFile1.CABFileContents.Count() == 0)
        ZglosBlad(CABFile1.CABFile + QStringLiteral("\r\nTa kopia zapasowa nie zawiera żadnych plików: nie ma czego odtworzyć."));
    for (const TCABFileEntry& e : CABFile1.CABFileContents) {
        const QString cel = TCABFile::BezpiecznaNazwa(e.Name) ? CelOdtwarzania(e.Name) : QString();
        pozycje_.append(PozycjaOdtwarzania{e.Name, cel, LiniaPozycji(e, cel)});
    }
}

bool TOdtwarzanieKopii::odtworz(const QString& wpis, const QString& cel, const QString& pytanie)
{
    if (!CABFile1.CABFileContents.Find(wpis)) ZglosBlad(QStringLiteral("Nie znalazłem pliku w archiwum!\r\n") + wpis);
    if (cel.isEmpty()) {
        // No data kind, settings file or auxiliary file has this name: there is nowhere to put it.
        Komunikat(QStringLiteral("!Nie wiem, gdzie odtworzyć ten plik: nie jest plikiem danych żadnego z programów.\r\n") + wpis);
        return false;
    }
    if (!Komunikat(pytanie)) return false;
    {
        ZajetyKursor kursor;
        FixFileAttributes(cel);
        // The entry goes to the target's folder under its own name, in one step once it is whole;
        // the current file stays until then.
        CABFile1.TargetPath = QFileInfo(cel).absolutePath();
        if (!CABFile1.Extract(wpis))
            ZglosBlad(QStringLiteral("Nie udało się odtworzyć pliku!\r\n") + CABFile1.OstatniBlad() +
                      QStringLiteral("\r\nObecny plik pozostał bez zmian."));
    }
    Komunikat(QStringLiteral("Plik odtworzono pomyślnie."));
    odtworzono_ = true;
    const QString nazwa = CABFile1.CABFileContents.Find(wpis)->Name;
    if (nazwa != QFileInfo(cel).fileName()) {
        const QString wyodrebniony = QFileInfo(cel).absolutePath() + QLatin1Char('/') + nazwa;
        if (Komunikat(QStringLiteral("Czy zamienić nazwę?\r\n") + nazwa + QStringLiteral("\r\n") + cel)) {
            if (::rename(QFile::encodeName(wyodrebniony).constData(), QFile::encodeName(cel).constData()) != 0)
                Komunikat(QStringLiteral("!Zamiana się nie udała!"));
        }
    }
    return true;
}

namespace {
// The other programs of the maker keep the data files open and would write their old contents
// over the restored ones: a restore goes on only when none runs or the user says so.
void sprawdzInneProgramy()
{
    Komunikat(kOstrzezenie);
    if (InneProgramy(true, false))
        ZglosBlad(QStringLiteral("Nie mogę odtworzyć danych, gdy są uruchomione inne programy QOR. Zamknij je i spróbuj ponownie."));
}
} // namespace

int TOdtwarzanieKopii::OdtworzZaznaczone(const QList<int>& zaznaczone)
{
    sprawdzInneProgramy();
    if (zaznaczone.isEmpty()) ZglosBlad(QStringLiteral("Wybierz jakieś pliki do odtworzenia!"));
    int ile = 0;
    for (const int i : zaznaczone) {
        if (i < 0 || i >= pozycje_.size()) continue;
        const QString ukryty = TekstUkryty(pozycje_[i].linia);
        const QString wpis = Pole(u'|', 1, ukryty), cel = Pole(u'|', 2, ukryty);
        QString widoczny = pozycje_[i].linia;
        UsunMiedzy(u"<z>", u"</z>", widoczny);
        if (odtworz(wpis, cel, kPytanie + QStringLiteral("\r\n") + ZnacznikiNaTekst(widoczny).trimmed())) ++ile;
    }
    if (ile > 0) {
        Komunikat(QStringLiteral("!Liczba odtworzonych plików: %1\r\n").arg(ile) +
                  QStringLiteral("Aby odtworzone pliki zostały zachowane, program ") + QStringLiteral("musi teraz zakończyć pracę."));
        ZakonczProgramPoOdtworzeniu();
    } else {
        Komunikat(QStringLiteral("Nie udało się odtworzyć żadnych plików!"));
    }
    return ile;
}

bool TOdtwarzanieKopii::OdtworzZLinku(const QString& link)
{
    sprawdzInneProgramy();
    const QString wpis = Pole(u'|', 1, link), cel = Pole(u'|', 2, link);
    return odtworz(wpis, cel,
                   kPytanie + QStringLiteral("\r\n") + wpis + QStringLiteral("\r\n") + QStringLiteral("   jako    ") +
                       QStringLiteral("\r\n") + cel);
}

// --- the options window's restore page ------------------------------------------------------------

QString NaglowekListyKopii() { return QStringLiteral("Kopie zapasowe dostępne w <b>") + FolderKopii(); }

QString LiniaKopii(const QString& archiwum)
{
    const QFileInfo fi(archiwum);
    return SafeFormat(
        u"%s<br><b>%s, %s</b><z>%s</z> <a href=\"%s%s\">Sprawdź</a> <a href=\"%s%s\">Usuń</a> <a href=\"%s\">Odtwórz z tej kopii</a>",
        archiwum, DataWzgledna(DataNaLiczbe(fi.lastModified())), RozmiarSlownie(fi.size(), false), archiwum,
        QString::fromLatin1(LinkSprawdzKopie), archiwum, QString::fromLatin1(LinkUsunKopie), archiwum, archiwum);
}

QStringList KopieOdNajnowszej(const QString& folder)
{
    QStringList kopie = SzukajKopii(folder);
    std::stable_sort(kopie.begin(), kopie.end(),
                     [](const QString& a, const QString& b) { return QFileInfo(a).lastModified() > QFileInfo(b).lastModified(); });
    return kopie;
}

QStringList LinieListyKopii()
{
    QStringList w;
    for (const QString& p : KopieOdNajnowszej()) w << LiniaKopii(p);
    return w;
}

bool SprawdzKopie(const QString& archiwum, QString* wynik)
{
    TCABFile cab;
    cab.CABFile = archiwum;
    QString folder;
    try {
        cab.ReadContents();
        if (cab.CABFileContents.Count() == 0) {
            *wynik = QStringLiteral("Ta kopia zapasowa nie zawiera żadnych plików.");
            return false;
        }
        // Every entry is extracted (the data blocks' checksums and sizes checked) into a
        // temporary folder that goes away afterwards.
        QTemporaryDir tymczasowy(QDir(srodowisko().folderTymczasowy()).filePath(QStringLiteral("sprawdzenie-kopii-XXXXXX")));
        if (!tymczasowy.isValid()) {
            *wynik = QStringLiteral("Nie mogę utworzyć folderu tymczasowego: ") + tymczasowy.errorString();
            return false;
        }
        QList<QPair<QString, QString>> wpisy;
        qint64 rozmiar = 0;
        for (int i = 0; i < cab.CABFileContents.Count(); ++i) {
            const TCABFileEntry& e = cab.CABFileContents[i];
            wpisy.append({e.Name, tymczasowy.filePath(QString::number(i))});
            rozmiar += e.Size;
        }
        if (cab.ExtractMany(wpisy) != wpisy.size()) {
            *wynik = QStringLiteral("Kopia zapasowa jest uszkodzona: ") + cab.OstatniBlad();
            return false;
        }
        *wynik = QStringLiteral("Kopia zapasowa jest poprawna.\r\nLiczba plików: %1, razem %2.")
                     .arg(cab.CABFileContents.Count())
                     .arg(RozmiarSlownie(rozmiar, false));
        return true;
    } catch (const std::exception& e) {
        const auto* b = dynamic_cast<const Blad*>(&e);
        *wynik = QStringLiteral("Kopia zapasowa jest uszkodzona: ") + (b ? b->tekst() : QString::fromUtf8(e.what()));
        return false;
    }
}

bool SprawdzKopieZPytaniem(const QString& archiwum)
{
    QString wynik;
    ZajetyKursor kursor;
    const bool ok = SprawdzKopie(archiwum, &wynik);
    Komunikat((ok ? QString() : QStringLiteral("!")) + wynik + QStringLiteral("\r\n") + archiwum);
    return ok;
}

bool UsunKopieZPytaniem(const QString& archiwum)
{
    if (!Komunikat(QStringLiteral("?Czy usunąć tę kopię zapasową? Nie będzie można z niej odtworzyć danych.\r\n") + archiwum)) return false;
    if (!QFile::remove(archiwum)) {
        Komunikat(QStringLiteral("!Nie udało się usunąć pliku!\r\n") + archiwum);
        return false;
    }
    return true;
}

bool OdtworzZKopii(const QString& archiwum)
{
    if (!QFileInfo(archiwum).isFile()) ZglosBlad(QStringLiteral("Plik nie istnieje!\r\n") + archiwum);
    if (!oknoOdtwarzania()) return false;
    return oknoOdtwarzania()(archiwum);
}

bool OdtworzZTejKopii(const QString& archiwum, bool kopiaPrzed)
{
    if (!Komunikat(QStringLiteral("Czy spróbować odtworzyć dane z kopii zapasowej?\r\n") + archiwum)) return false;
    const bool kopia = kopiaPrzed || Komunikat(QStringLiteral(
                                         "Wykonać kopię zapasową aktualnie istniejących danych na wypadek, gdyby coś poszło nie tak?"));
    if (kopia && !ZrobDuzaKopie(QString(), QString(), false, true, false)) {
        // The copy asked for is not there: going on is the user's choice, and a question left
        // unanswered means no.
        const bool dalej = Komunikat(
                               QStringLiteral("?Kopia zapasowa obecnych danych nie powstała.\r\n") +
                               QStringLiteral("Czy mimo to odtworzyć dane bez tej kopii? Obecnych danych nie będzie można przywrócić.")) &&
                           !KomunikatUtracony();
        if (!dalej) return false;
    }
    if (!OdtworzZKopii(archiwum)) return false;
    if (Komunikat(QStringLiteral("Aby zachować integralność danych, zamknę teraz program."))) ZakonczProgramPoOdtworzeniu();
    return true;
}

} // namespace qor

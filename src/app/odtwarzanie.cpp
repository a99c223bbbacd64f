#include "app/odtwarzanie.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

#include "app/qorbackup.h"
#include "persistence/komunikaty.h"
#include "persistence/obsluga_splash.h"
#include "persistence/pliki_danych.h"
#include "persistence/srodowisko.h"
#include "persistence/slownie.h"
#include "persistence/start.h"
#include "persistence/tekst.h"
#include "persistence/zapis.h"
#include "persistence/zegar.h"

namespace qor {
namespace {

std::function<bool(const QString&)>& oknoOdtwarzania()
{
    static std::function<bool(const QString&)> f;
    return f;
}
std::function<void()>& zakonczenie()
{
    static std::function<void()> f;
    return f;
}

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
    // The end hooks write the settings and remove the instance marker; no list is saved.
    UruchomKoniec();
    std::fflush(nullptr);
    std::_Exit(0);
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
    return SafeFormat(u"<z>%s|%s</z> <b>%s</b>  %s %s - %s<br>jako: <a href=\"%s|%s\">%s</a>", e.Name, cel, e.Name,
                      etykietaWpisu(e.Name), FormatujDate(u"d mmmmm yyyy, h:mm", e.DateTime), RozmiarSlownie(e.Size, false),
                      e.Name, cel, cel);
}

TOdtwarzanieKopii::TOdtwarzanieKopii(const QString& archiwum) { CABFile1.CABFile = archiwum; }

void TOdtwarzanieKopii::Wczytaj()
{
    pozycje_.clear();
    CABFile1.ReadContents();
    for (const TCABFileEntry& e : CABFile1.CABFileContents) {
        const QString cel = TCABFile::BezpiecznaNazwa(e.Name) ? CurrentPathOfFile(e.Name) : QString();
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
            ZglosBlad(QStringLiteral("Nie udało się odtworzyć pliku!\r\n") + CABFile1.OstatniBlad()
                      + QStringLiteral("\r\nObecny plik pozostał bez zmian."));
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

int TOdtwarzanieKopii::OdtworzZaznaczone(const QList<int>& zaznaczone)
{
    Komunikat(kOstrzezenie);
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
        Komunikat(QStringLiteral("!Liczba odtworzonych plików: %1\r\n").arg(ile) + QStringLiteral("Aby odtworzone pliki zostały zachowane, program ")
                  + QStringLiteral("musi teraz zakończyć pracę."));
        ZakonczProgramPoOdtworzeniu();
    } else {
        Komunikat(QStringLiteral("Nie udało się odtworzyć żadnych plików!"));
    }
    return ile;
}

bool TOdtwarzanieKopii::OdtworzZLinku(const QString& link)
{
    Komunikat(kOstrzezenie);
    const QString wpis = Pole(u'|', 1, link), cel = Pole(u'|', 2, link);
    return odtworz(wpis, cel,
                   kPytanie + QStringLiteral("\r\n") + wpis + QStringLiteral("\r\n") + QStringLiteral("   jako    ") + QStringLiteral("\r\n") + cel);
}

// --- the options window's restore page ------------------------------------------------------------

QString NaglowekListyKopii() { return QStringLiteral("Kopie zapasowe dostępne w <b>") + FolderKopii(); }

QString LiniaKopii(const QString& archiwum)
{
    const QFileInfo fi(archiwum);
    return SafeFormat(u"%s<br><b>%s, %s</b><z>%s</z> <a href=\"%s\">Odtwórz z tej kopii</a>", archiwum,
                      DataWzgledna(DataNaLiczbe(fi.lastModified())), RozmiarSlownie(fi.size(), false), archiwum, archiwum);
}

QStringList LinieListyKopii()
{
    QStringList w;
    for (const QString& p : SzukajKopii()) w << LiniaKopii(p);
    return w;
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
    if (kopiaPrzed) {
        ZrobDuzaKopie(QString(), QString(), false, true, false);
    } else if (Komunikat(QStringLiteral("Wykonać kopię zapasową aktualnie istniejących danych na wypadek, gdyby coś poszło nie tak?"))) {
        ZrobDuzaKopie(QString(), QString(), false, true, false);
    }
    if (!OdtworzZKopii(archiwum)) return false;
    if (Komunikat(QStringLiteral("Aby zachować integralność danych, zamknę teraz program."))) ZakonczProgramPoOdtworzeniu();
    return true;
}

} // namespace qor

#include "persistence/ustawienia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRecursiveMutex>
#include <QStringDecoder>
#include <QtEndian>

#include "persistence/kodowanie.h"
#include "persistence/komunikaty.h"
#include "persistence/rejestr_magazyn.h"
#include "persistence/srodowisko.h"
#include "persistence/zapis.h"
#include "persistence/zegar.h"

namespace qor {

KorzenRejestru KorzenZKodu(int kod)
{
    switch (kod) {
    case 1: return KorzenRejestru::Uzytkownik;
    case 2: return KorzenRejestru::Maszyna;
    case 3: return KorzenRejestru::Uzytkownicy;
    case 4: return KorzenRejestru::Dynamiczne;
    default: return KorzenRejestru::Klasy;
    }
}

namespace {

// The last errors of the settings writes, the key of the last warning about them.
struct StanUstawien {
    QString ostatniBlad;
    QString ostrzezonyKluczIni;
    QString bladZapisu;
    bool wTrakcieOstrzezenia = false;
};
StanUstawien& stan() { return srodowisko().stan<StanUstawien>(); }

QString& ostatniBlad() { return stan().ostatniBlad; }

QString kluczDnia(const char* przedrostek) { return QString::fromLatin1(przedrostek) + QString::number(DzienNaLiczbe(Zegar::dzis())); }

QString& ostrzezonyKluczIni() { return stan().ostrzezonyKluczIni; }

// Shows a failed write of the INI file once per run and day, never nested (the warning itself
// may write settings): a program that keeps changing settings says it once and goes on with
// the values in memory.
QString& bladZapisu();

void pokazBladZapisu(const QString& tekst, const char* przedrostekKlucza)
{
    bladZapisu() = tekst.startsWith(u'!') ? tekst.mid(1) : tekst;
    bladZapisu().replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    const QString klucz = kluczDnia(przedrostekKlucza);
    if (ostrzezonyKluczIni() == klucz) return;
    bool& wTrakcie = stan().wTrakcieOstrzezenia;
    if (wTrakcie) return;
    ostrzezonyKluczIni() = klucz;
    wTrakcie = true;
    KomunikatZKluczem(tekst, klucz, true);
    wTrakcie = false;
}

MagazynRejestru& magazyn(KorzenRejestru k) { return MagazynRejestru::dlaPliku(Rejestr::PlikKorzenia(k)); }

// The text of the last failed write of this process (path and reason), for callers that report
// it themselves (qor).
QString& bladZapisu() { return stan().bladZapisu; }

bool zapiszWRejestrze(KorzenRejestru korzen, const QString& klucz, const WartoscRejestru& w)
{
    QString blad;
    auto& m = magazyn(korzen);
    if (m.zapisz(klucz, w, &blad)) return true;
    bladZapisu() = blad;
    m.ostrzezOBledzieZapisu(blad);
    return false;
}

// ---- the INI file ----------------------------------------------------------------------

struct LiniaIni {
    enum Typ { Inna, Sekcja, Wpis } typ = Inna;
    QString sekcja; // the section the line belongs to (for Sekcja: its name)
    QString klucz;
    QString wartosc;
    QString surowa;                          // the line as read (empty for a line the program set)
    QString koniec = QStringLiteral("\r\n"); // its end as read: CR LF, LF, or none for the last line
};

class PlikIni {
public:
    static PlikIni& instancja() { return srodowisko().stan<PlikIni>(); }

    QString czytaj(const QString& sekcja, const QString& klucz, bool* jest)
    {
        QMutexLocker l(&m_);
        odswiez();
        const qsizetype i = znajdz(sekcja, klucz);
        if (jest) *jest = i >= 0;
        if (i < 0) return QString();
        QString v = linie_[i].wartosc;
        if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        return v;
    }

    bool zapisz(const QString& sekcja, const QString& klucz, const QString& wartosc, QString* blad)
    {
        QMutexLocker l(&m_);
        BlokadaPlikuUstawien bp(srodowisko().plikUstawien());
        odswiez();
        if (!ustaw(sekcja, klucz, wartosc)) return true; // the value is there already
        if (ZapisGrupowy::trwa()) oczekujace_.append({sekcja, klucz, wartosc, false});
        return zapiszPlik(blad);
    }

    bool usun(const QString& sekcja, const QString& klucz, QString* blad)
    {
        QMutexLocker l(&m_);
        BlokadaPlikuUstawien bp(srodowisko().plikUstawien());
        odswiez();
        if (!wytnij(sekcja, klucz)) return true;
        if (ZapisGrupowy::trwa()) oczekujace_.append({sekcja, klucz, QString(), true});
        return zapiszPlik(blad);
    }

    QStringList sekcje()
    {
        QMutexLocker l(&m_);
        odswiez();
        QStringList w;
        for (const auto& x : linie_)
            if (x.typ == LiniaIni::Sekcja && !w.contains(x.sekcja, Qt::CaseInsensitive)) w << x.sekcja;
        return w;
    }

    QStringList klucze(const QString& sekcja)
    {
        QMutexLocker l(&m_);
        odswiez();
        QStringList w;
        for (const auto& x : linie_)
            if (x.typ == LiniaIni::Wpis && rowne(x.sekcja, sekcja) && !w.contains(x.klucz, Qt::CaseInsensitive)) w << x.klucz;
        return w;
    }

    void zapomnij()
    {
        QMutexLocker l(&m_);
        wczytany_ = false;
        niezapisany_ = false;
        zgloszony_.clear();
        ostrzezonyKluczIni().clear();
    }

private:
    // One entry set or removed in the lines read; false when that changes nothing.
    bool ustaw(const QString& sekcja, const QString& klucz, const QString& wartosc)
    {
        const qsizetype i = znajdz(sekcja, klucz);
        if (i >= 0) {
            if (linie_[i].wartosc == wartosc) return false;
            linie_[i].wartosc = wartosc;
            linie_[i].surowa.clear();
        } else {
            LiniaIni w{LiniaIni::Wpis, sekcja, klucz, wartosc, {}};
            qsizetype po = -1;
            for (qsizetype j = 0; j < linie_.size(); ++j)
                if (linie_[j].typ != LiniaIni::Inna && rowne(linie_[j].sekcja, sekcja)) po = j;
            if (po >= 0) {
                w.sekcja = linie_[po].sekcja;
                if (linie_[po].koniec.isEmpty()) linie_[po].koniec = QStringLiteral("\r\n");
                linie_.insert(po + 1, w);
                indeksAktualny_ = false;
            } else {
                if (!linie_.isEmpty() && linie_.last().koniec.isEmpty()) linie_.last().koniec = QStringLiteral("\r\n");
                if (!linie_.isEmpty() && !linie_.last().surowa.trimmed().isEmpty() && linie_.last().typ != LiniaIni::Sekcja)
                    linie_.append(LiniaIni{});
                linie_.append(LiniaIni{LiniaIni::Sekcja, sekcja, {}, {}, {}});
                linie_.append(w);
                indeksAktualny_ = false;
            }
        }
        return true;
    }
    bool wytnij(const QString& sekcja, const QString& klucz)
    {
        const qsizetype i = znajdz(sekcja, klucz);
        if (i < 0) return false;
        linie_.removeAt(i);
        indeksAktualny_ = false;
        return true;
    }
    // A change made inside a group of writes, made again on the file as another process left it.
    struct Zmiana {
        QString sekcja, klucz, wartosc;
        bool usun = false;
    };
    QList<Zmiana> oczekujace_;

    static bool rowne(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

    static QString kluczIndeksu(const QString& sekcja, const QString& klucz)
    {
        return sekcja.toCaseFolded() + QChar(0x1f) + klucz.toCaseFolded();
    }

    // The first entry of a section and key (the one a profile reader finds).
    qsizetype znajdz(const QString& sekcja, const QString& klucz)
    {
        if (!indeksAktualny_) {
            indeks_.clear();
            for (qsizetype i = 0; i < linie_.size(); ++i)
                if (linie_[i].typ == LiniaIni::Wpis) {
                    const QString k = kluczIndeksu(linie_[i].sekcja, linie_[i].klucz);
                    if (!indeks_.contains(k)) indeks_.insert(k, i);
                }
            indeksAktualny_ = true;
        }
        return indeks_.value(kluczIndeksu(sekcja, klucz), -1);
    }

    void odswiez()
    {
        if (brudny_) return; // changes not yet written are newer than the file
        const QString plik = srodowisko().plikUstawien();
        if (niezapisany_ && plik == plik_) return; // a write failed: the values in memory are newer
        // Inside a group of writes the stamp is looked at once per turn of the event loop.
        const bool wGrupie = ZapisGrupowy::trwa();
        if (wczytany_ && plik == plik_ && wGrupie && sprawdzonyWPokoleniu_ == ZapisGrupowy::pokolenie()) return;
        const QByteArray st = StempelPliku(plik);
        sprawdzonyWPokoleniu_ = wGrupie ? ZapisGrupowy::pokolenie() : 0;
        if (wczytany_ && plik == plik_ && st == stempel_) return;
        wczytany_ = true;
        plik_ = plik;
        stempel_ = st;
        linie_.clear();
        indeksAktualny_ = false;
        utf8_ = false;
        tylkoStronaKodowa_ = false;
        if (st.isEmpty()) return;
        QString problem;
        QString bladOdczytu;
        const auto bajty = CzytajZwyklyPlik(plik, &bladOdczytu);
        if (!bajty) {
            problem = QStringLiteral("Pliku nie da się otworzyć (%1). Program używa ustawień domyślnych.").arg(bladOdczytu);
        } else {
            bool binarny = false;
            const QList<int> zle = wczytajBajty(*bajty, &binarny);
            if (binarny) {
                problem = QStringLiteral("Plik jest uszkodzony albo nie jest plikiem tekstowym. Program używa ustawień domyślnych.");
                zachowajUszkodzony_ = true;
            } else if (!zle.isEmpty()) {
                QStringList nr;
                for (int n : zle.mid(0, 10)) nr << QString::number(n);
                if (zle.size() > 10) nr << QStringLiteral("...");
                problem = QStringLiteral("Nie da się odczytać wierszy: %1. Program je pomija i zachowuje w pliku bez zmian.")
                              .arg(nr.join(QStringLiteral(", ")));
            }
        }
        if (problem.isEmpty() || zgloszony_ == st) return;
        zgloszony_ = st;
        if (zachowajUszkodzony_) {
            const QString kopia = ZachowajUszkodzony(plik);
            if (!kopia.isEmpty()) {
                zachowajUszkodzony_ = false;
                problem += QStringLiteral("\r\nKopia uszkodzonego pliku: %1").arg(QDir::toNativeSeparators(kopia));
            }
        }
        KomunikatDwa(QStringLiteral("!Nie mogę odczytać pliku ustawień %1").arg(QDir::toNativeSeparators(plik)), problem);
    }

public:
    // The file's bytes into lines (nothing read for a file that is not text: *binarny). Returns
    // the numbers of the lines that are neither sections, entries nor comments.
    QList<int> wczytajBajty(const QByteArray& b, bool* binarny)
    {
        *binarny = false;
        for (char c : b) {
            const uchar u = uchar(c);
            if (u < 0x20 && u != '\t' && u != '\r' && u != '\n' && u != 0x1a) {
                *binarny = true;
                return {};
            }
        }
        // The store writes Windows-1250, or UTF-8 behind a byte-order mark when a value does not
        // fit the code page. Anything else (a mark in front of other bytes included) is read as
        // Windows-1250, which keeps every byte, and stays in it.
        QString tekst;
        bool odczytany = false;
        if (b.startsWith("\xEF\xBB\xBF")) {
            // UTF-8 only when it gives the same bytes back: a sequence cut at the end of the file
            // is no error to the decoder, but would be lost.
            QStringDecoder dekoder(QStringDecoder::Utf8);
            tekst = dekoder(QByteArrayView(b).sliced(3));
            odczytany = !dekoder.hasError() && tekst.toUtf8() == QByteArrayView(b).sliced(3);
            utf8_ = odczytany;
            tylkoStronaKodowa_ = !odczytany;
        }
        if (!odczytany) tekst = cp1250::dekoduj(b);
        return parsuj(tekst);
    }

    // The bytes the file gets for the lines held now.
    QByteArray bajtyDoZapisu()
    {
        QString tekst;
        for (const auto& l : linie_) tekst += tekstLinii(l) + l.koniec;
        bool straty = false;
        QByteArray bajty;
        if (!utf8_) bajty = cp1250::koduj(tekst, &straty);
        // Switching to UTF-8 would change the bytes of lines the store could only keep as read.
        if (utf8_ || (straty && !tylkoStronaKodowa_)) {
            utf8_ = true;
            bajty = QByteArray("\xEF\xBB\xBF") + tekst.toUtf8();
        }
        return bajty;
    }

    // The entries read, in file order: section, key, value.
    QList<QStringList> wpisy() const
    {
        QList<QStringList> w;
        for (const auto& l : linie_)
            if (l.typ == LiniaIni::Wpis) w.append({l.sekcja, l.klucz, l.wartosc});
        return w;
    }

private:
    // Returns the numbers of the lines that are neither sections, entries nor comments.
    QList<int> parsuj(const QString& tekst)
    {
        QList<int> zle;
        QStringList wiersze = tekst.split(QLatin1Char('\n'));
        const bool koniecPliku = !wiersze.isEmpty() && wiersze.last().isEmpty();
        if (koniecPliku) wiersze.removeLast();
        // A byte-order mark read as Windows-1250 letters stays in the line, but does not hide it.
        static const QString znacznik = cp1250::dekoduj(QByteArray("\xEF\xBB\xBF"));
        QString sekcja;
        bool wSekcji = false;
        for (qsizetype n = 0; n < wiersze.size(); ++n) {
            QString w = wiersze[n];
            LiniaIni l;
            l.koniec = n + 1 < wiersze.size() || koniecPliku ? QStringLiteral("\n") : QString();
            if (w.endsWith(QLatin1Char('\r'))) {
                w.chop(1);
                if (!l.koniec.isEmpty()) l.koniec = QStringLiteral("\r\n");
                else w += QLatin1Char('\r'), l.koniec.clear();
            }
            l.surowa = w;
            if (n == 0 && w.startsWith(znacznik)) w = w.mid(znacznik.size());
            const QString t = w.trimmed();
            if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t == QLatin1String("\x1a")) {
                l.sekcja = sekcja;
            } else if (t.startsWith(QLatin1Char('[')) && t.indexOf(QLatin1Char(']')) > 0) {
                sekcja = t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed();
                wSekcji = true;
                l.typ = LiniaIni::Sekcja;
                l.sekcja = sekcja;
            } else if (wSekcji && t.indexOf(QLatin1Char('=')) > 0) {
                const qsizetype r = w.indexOf(QLatin1Char('='));
                l.typ = LiniaIni::Wpis;
                l.sekcja = sekcja;
                l.klucz = w.left(r).trimmed();
                l.wartosc = w.mid(r + 1).trimmed();
            } else {
                l.sekcja = sekcja;
                zle.append(int(n + 1));
            }
            linie_.append(l);
        }
        return zle;
    }

    QString tekstLinii(const LiniaIni& l) const
    {
        switch (l.typ) {
        case LiniaIni::Sekcja: return l.surowa.isEmpty() ? QLatin1Char('[') + l.sekcja + QLatin1Char(']') : l.surowa;
        case LiniaIni::Wpis: return l.surowa.isEmpty() ? l.klucz + QLatin1Char('=') + l.wartosc : l.surowa;
        default: return l.surowa;
        }
    }

public:
    // Writes the file again when its last write failed; true when nothing is left unwritten.
    bool ponowZapis(QString* blad)
    {
        QMutexLocker l(&m_);
        if (!niezapisany_ || ZapisGrupowy::trwa()) return true;
        BlokadaPlikuUstawien bp(plik_);
        return zapiszPlik(blad);
    }

    // Writes what a group of writes put off (see ZapisGrupowy).
    static void zapiszOdlozone()
    {
        PlikIni& p = instancja();
        QMutexLocker l(&p.m_);
        if (!p.brudny_) return;
        p.brudny_ = false;
        BlokadaPlikuUstawien bp(p.plik_);
        // Another process wrote the file meanwhile: the group's changes go onto its version.
        if (p.wczytany_ && StempelPliku(p.plik_) != p.stempel_) {
            p.wczytany_ = false;
            p.odswiez();
            for (const Zmiana& z : p.oczekujace_) z.usun ? p.wytnij(z.sekcja, z.klucz) : p.ustaw(z.sekcja, z.klucz, z.wartosc);
        }
        p.oczekujace_.clear();
        QString blad;
        if (!p.zapiszPlik(&blad)) {
            l.unlock();
            pokazBladZapisu(QStringLiteral("!Nie udało się zapisać ustawień programu.\r\n") + blad, "IniSaveErr");
        }
    }

private:
    bool zapiszPlik(QString* blad)
    {
        if (ZapisGrupowy::trwa()) {
            brudny_ = true;
            ZapisGrupowy::poZakonczeniu(&PlikIni::zapiszOdlozone);
            return true;
        }
        if (zachowajUszkodzony_) {
            ZachowajUszkodzony(plik_);
            zachowajUszkodzony_ = false;
        }
        const QByteArray bajty = bajtyDoZapisu();
        QDir().mkpath(QFileInfo(plik_).absolutePath());
        QString przyczyna;
        if (!ZapiszCalyPlik(plik_, bajty, &przyczyna)) {
            if (blad) *blad = QStringLiteral("Nie mogę zapisać pliku %1 (%2).").arg(QDir::toNativeSeparators(plik_), przyczyna);
            niezapisany_ = true; // the run goes on with the values in memory
            return false;
        }
        niezapisany_ = false;
        stempel_ = StempelPliku(plik_);
        zgloszony_ = stempel_;
        return true;
    }

    QRecursiveMutex m_;
    QString plik_;
    QByteArray stempel_;
    QByteArray zgloszony_;
    bool wczytany_ = false;
    bool utf8_ = false;
    bool tylkoStronaKodowa_ = false; // bytes kept as read: the file stays in Windows-1250
    bool zachowajUszkodzony_ = false;
    bool brudny_ = false;
    bool niezapisany_ = false;
    quint64 sprawdzonyWPokoleniu_ = 0; // ZapisGrupowy::pokolenie() at the last look at the stamp
    QList<LiniaIni> linie_;
    QHash<QString, qsizetype> indeks_;
    bool indeksAktualny_ = false;
};

QString sciezkaQor(const QString& sekcja) { return QStringLiteral("Software\\QOR\\") + sekcja; }

} // namespace

bool Ustawienia::TekstNaBool(const QString& tekst)
{
    const QString v = tekst.trimmed().toLower();
    return v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("tak") || v == QLatin1String("yes");
}

namespace Rejestr {

QString PlikKorzenia(KorzenRejestru korzen)
{
    switch (korzen) {
    case KorzenRejestru::Uzytkownik: return srodowisko().plikRejestruUzytkownika();
    case KorzenRejestru::Maszyna: return srodowisko().plikRejestruMaszyny();
    case KorzenRejestru::Uzytkownicy: return srodowisko().folderKonfiguracji() + QStringLiteral("/rejestr-uzytkownicy.ini");
    case KorzenRejestru::Dynamiczne: return srodowisko().folderKonfiguracji() + QStringLiteral("/rejestr-dynamiczne.ini");
    default: return srodowisko().folderKonfiguracji() + QStringLiteral("/rejestr-klasy.ini");
    }
}

QString OstatniBlad() { return ostatniBlad(); }

QVariant Czytaj(KorzenRejestru korzen, const QString& klucz, const QString& nazwa, const QVariant& domyslna)
{
    const auto w = magazyn(korzen).czytaj(klucz, nazwa);
    return w ? w->naWariant() : domyslna;
}

QString CzytajWartosc(KorzenRejestru korzen, const QString& klucz, const QString& nazwa, const QString& domyslny)
{
    bool kluczJest = false;
    const auto w = magazyn(korzen).czytaj(klucz, nazwa, &kluczJest);
    if (!kluczJest) {
        ostatniBlad() = QStringLiteral("Can't open key. ") + klucz;
        return domyslny;
    }
    ostatniBlad().clear();
    if (!w) return domyslny;
    switch (w->typ) {
    case TypWartosciRejestru::Tekst: return w->tekst;
    case TypWartosciRejestru::Liczba: return QString::number(w->liczba);
    case TypWartosciRejestru::TekstRozszerzalny: return QStringLiteral("*** ext string ***");
    case TypWartosciRejestru::Bajty: {
        QByteArray b = w->bajty.left(4);
        while (b.size() < 4) b.append('\0');
        return QString::number(qFromLittleEndian<qint32>(b.constData()));
    }
    }
    return domyslny;
}

bool Zapisz(KorzenRejestru korzen, const QString& klucz, const QString& nazwa, const QVariant& wartosc)
{
    WartoscRejestru w;
    w.nazwa = nazwa;
    switch (wartosc.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        w.typ = TypWartosciRejestru::Liczba;
        w.liczba = qint32(wartosc.toLongLong());
        break;
    case QMetaType::QByteArray:
        w.typ = TypWartosciRejestru::Bajty;
        w.bajty = wartosc.toByteArray();
        break;
    case QMetaType::Bool: w.tekst = wartosc.toBool() ? QStringLiteral("True") : QStringLiteral("False"); break;
    default: w.tekst = wartosc.toString(); break;
    }
    return zapiszWRejestrze(korzen, klucz, w);
}

bool ZapiszRozszerzalny(KorzenRejestru korzen, const QString& klucz, const QString& nazwa, const QString& wartosc)
{
    WartoscRejestru w;
    w.nazwa = nazwa;
    w.typ = TypWartosciRejestru::TekstRozszerzalny;
    w.tekst = wartosc;
    return zapiszWRejestrze(korzen, klucz, w);
}

bool Usun(KorzenRejestru korzen, const QString& klucz, const QString& nazwa)
{
    QString blad;
    auto& m = magazyn(korzen);
    if (m.usunWartosc(klucz, nazwa, &blad)) return true;
    m.ostrzezOBledzieZapisu(blad);
    return false;
}

bool UsunKlucz(KorzenRejestru korzen, const QString& klucz)
{
    QString blad;
    auto& m = magazyn(korzen);
    if (m.usunKlucz(klucz, &blad)) return true;
    if (!blad.isEmpty()) m.ostrzezOBledzieZapisu(blad);
    return false;
}

bool IstniejeKlucz(KorzenRejestru korzen, const QString& klucz) { return magazyn(korzen).istniejeKlucz(klucz); }
QStringList NazwyWartosci(KorzenRejestru korzen, const QString& klucz) { return magazyn(korzen).nazwyWartosci(klucz); }
QStringList Podklucze(KorzenRejestru korzen, const QString& klucz) { return magazyn(korzen).podklucze(klucz); }

} // namespace Rejestr

namespace Ustawienia {

QString CzytajIni(const QString& sekcja, const QString& klucz, const QString& domyslny)
{
    bool jest = false;
    QString v = PlikIni::instancja().czytaj(sekcja, klucz, &jest);
    if (!jest) v = domyslny;
    v.replace(QLatin1Char('~'), QLatin1Char('"'));
    return v.left(200);
}

bool ZapiszIni(const QString& sekcja, const QString& klucz, const QString& wartosc)
{
    QString v = wartosc;
    v.replace(QLatin1Char('"'), QLatin1Char('~'));
    for (QChar& c : v)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0) c = QLatin1Char(' ');
    QString blad;
    if (PlikIni::instancja().zapisz(sekcja, klucz, v, &blad)) return true;
    pokazBladZapisu(QStringLiteral("!Nie udało się zapisać ustawień programu.\r\n") + blad, "IniSaveErr");
    return false;
}

bool UsunIni(const QString& sekcja, const QString& klucz)
{
    QString blad;
    if (PlikIni::instancja().usun(sekcja, klucz, &blad)) return true;
    pokazBladZapisu(QStringLiteral("!Nie udało się zapisać ustawień programu.\r\n") + blad, "IniSaveErr");
    return false;
}

OdczytIni CzytajTekstIni(const QByteArray& bajty)
{
    PlikIni p;
    OdczytIni w;
    w.nieczytelne = p.wczytajBajty(bajty, &w.binarny);
    w.wpisy = p.wpisy();
    w.bezZmian = p.bajtyDoZapisu();
    return w;
}

QStringList SekcjeIni() { return PlikIni::instancja().sekcje(); }
QStringList KluczeIni(const QString& sekcja) { return PlikIni::instancja().klucze(sekcja); }

QString CzytajTekst(const QString& sekcja, const QString& klucz, const QString& domyslny)
{
    const QString v = CzytajIni(sekcja, klucz);
    if (!v.isEmpty()) return v;
    return Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, sciezkaQor(sekcja), klucz, domyslny);
}

bool CzytajBool(const QString& sekcja, const QString& klucz, bool domyslny)
{
    const QString r = Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, sciezkaQor(sekcja), klucz);
    const bool zRejestru = r.isEmpty() ? domyslny : TekstNaBool(r);
    const QString i = CzytajIni(sekcja, klucz);
    return i.isEmpty() ? zRejestru : TekstNaBool(i);
}

int CzytajLiczbe(const QString& sekcja, const QString& klucz, int domyslna)
{
    bool ok = false;
    const int r = Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, sciezkaQor(sekcja), klucz).trimmed().toInt(&ok);
    const int zRejestru = ok ? r : domyslna;
    const int i = CzytajIni(sekcja, klucz).trimmed().toInt(&ok);
    return ok ? i : zRejestru;
}

bool ZapiszTekst(const QString& sekcja, const QString& klucz, const QString& wartosc)
{
    const bool r = Rejestr::Zapisz(KorzenRejestru::Uzytkownik, sciezkaQor(sekcja), klucz, wartosc);
    const bool i = ZapiszIni(sekcja, klucz, wartosc);
    return r && i;
}

bool ZapiszBool(const QString& sekcja, const QString& klucz, bool wartosc)
{
    return ZapiszTekst(sekcja, klucz, wartosc ? QStringLiteral("True") : QStringLiteral("False"));
}

bool ZapiszLiczbe(const QString& sekcja, const QString& klucz, int wartosc)
{
    const bool r = Rejestr::Zapisz(KorzenRejestru::Uzytkownik, sciezkaQor(sekcja), klucz, wartosc);
    const bool i = ZapiszIni(sekcja, klucz, QString::number(wartosc));
    return r && i;
}

QString BladZapisu() { return bladZapisu(); }

bool PonowZapisy(QStringList* bledy)
{
    QString blad;
    bool ok = PlikIni::instancja().ponowZapis(&blad);
    if (!ok && bledy) *bledy << blad;
    ok = MagazynRejestru::ponowWszystkie(bledy) && ok;
    if (ok) bladZapisu().clear();
    return ok;
}

void ZapomnijOdczytane()
{
    bladZapisu().clear();
    PlikIni::instancja().zapomnij();
    MagazynRejestru::zapomnijWszystkie();
}

} // namespace Ustawienia

} // namespace qor

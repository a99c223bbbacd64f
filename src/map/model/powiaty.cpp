#include "map/model/powiaty.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <exception>
#include <typeinfo>

#include "map/model/kopia_lz.h"
#include "persistence/blad.h"
#include "persistence/komunikaty.h"
#include "persistence/obsluga_splash.h"
#include "persistence/rejestr_typow.h"
#include "persistence/srodowisko.h"
#include "persistence/start.h"
#include "persistence/strumien.h"

namespace {
// The county tree, kept from the start-up load to the end of the run (not freed at the exit, as
// it never was: the process ends anyway).
struct DrzewoWojewodztw {
    qor::tQorList* lista = nullptr;
    // Dropped with the environment at the process's end: the tree is left as it is (freeing it
    // then gains nothing and could reach states already gone), still held for the leak check.
    ~DrzewoWojewodztw()
    {
        static qor::tQorList* volatile zostawione = nullptr;
        zostawione = lista;
    }
};
} // namespace

qor::tQorList*& DostepWojewodztw::drzewo() { return qor::srodowisko().stanTrwaly<DrzewoWojewodztw>().lista; }

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString TekstBledu(const std::exception& e)
{
    if (auto* b = dynamic_cast<const qor::Blad*>(&e)) return b->tekst();
    return QString::fromUtf8(e.what());
}

} // namespace

// ---- county ---------------------------------------------------------------------------------

void TPowiat::Load(qor::tQorStream& s)
{
    Nazwa = s.ReadString();
    Miasto = s.ReadString();
    Miasta = s.ReadString();
    Gminy = s.ReadString();
    Rezerwa1 = s.ReadText();
    KodyPocztowe = s.ReadString();
    qint32 xy[2];
    s.ReadExactBlock(xy, sizeof xy);
    Punkt = QPoint(xy[0], xy[1]);
    quint8 r;
    s.ReadExactBlock(&r, 1);
    Rodzaj = r;
    Siedziba = s.ReadString();
    Rezerwa2 = s.ReadText();
    s.ReadExactBlock(RezerwaBlok.data(), qint64(RezerwaBlok.size()));
}

void TPowiat::Store(qor::tQorStream& s)
{
    s.WriteString(Nazwa);
    s.WriteString(Miasto);
    s.WriteString(Miasta);
    s.WriteString(Gminy);
    s.WriteText(Rezerwa1);
    s.WriteString(KodyPocztowe);
    const qint32 xy[2] = {Punkt.x(), Punkt.y()};
    s.WriteBuffer(xy, sizeof xy);
    s.WriteBuffer(&Rodzaj, 1);
    s.WriteString(Siedziba);
    s.WriteText(Rezerwa2);
    s.WriteBuffer(RezerwaBlok.data(), qint64(RezerwaBlok.size()));
}

QStringList TPowiat::NazwyPol() const
{
    return {QStringLiteral("Nazwa"),    QStringLiteral("Miasto"),       QStringLiteral("Miasta"),     QStringLiteral("Gminy"),
            QStringLiteral("Rezerwa1"), QStringLiteral("KodyPocztowe"), QStringLiteral("Punkt"),      QStringLiteral("Rodzaj"),
            QStringLiteral("Siedziba"), QStringLiteral("Rezerwa2"),     QStringLiteral("RezerwaBlok")};
}

// Punkt is the county's point, Rodzaj its kind (a number); RezerwaBlok stays bytes.
QList<qor::tQorObject::FormaPola> TPowiat::FormyPol() const
{
    QList<FormaPola> f(11, FormaPola::Zwykla);
    f[6] = FormaPola::Punkt;
    f[7] = FormaPola::Liczba;
    return f;
}

// ---- voivodeship ----------------------------------------------------------------------------

TWojewodztwo::~TWojewodztwo()
{
    if (Powiaty) {
        Powiaty->FreeAll();
        delete Powiaty;
    }
}

qor::tQorList& TWojewodztwo::ListaPowiatow()
{
    if (!Powiaty) Powiaty = new qor::tQorList();
    return *Powiaty;
}

TPowiat* TWojewodztwo::Powiat(int i) const
{
    if (!Powiaty || i < 0 || i >= Powiaty->Count()) return nullptr;
    // Asked for every county several times per click: a county of the exact type is taken
    // without the full cast (anything else, derived types too, is still cast).
    qor::tQorTrwaly* o = Powiaty->Items(i);
    if (o && typeid(*o) == typeid(TPowiat)) return static_cast<TPowiat*>(o);
    return dynamic_cast<TPowiat*>(o);
}

TPowiat* TWojewodztwo::DodajPowiat(TPowiat* p)
{
    ListaPowiatow().Add(p);
    p->Wojewodztwo = this;
    return p;
}

void TWojewodztwo::Load(qor::tQorStream& s)
{
    Nazwa = s.ReadString();
    Rezerwa1 = s.ReadText();
    Rezerwa2 = s.ReadText();
    s.ReadExactBlock(RezerwaBlok.data(), qint64(RezerwaBlok.size()));
    ListaPowiatow().Load(s);
    for (int i = 0; i < Powiaty->Count(); ++i)
        if (TPowiat* p = Powiat(i)) p->Wojewodztwo = this;
}

void TWojewodztwo::Store(qor::tQorStream& s)
{
    s.WriteString(Nazwa);
    s.WriteText(Rezerwa1);
    s.WriteText(Rezerwa2);
    s.WriteBuffer(RezerwaBlok.data(), qint64(RezerwaBlok.size()));
    ListaPowiatow().Store(s);
}

QStringList TWojewodztwo::NazwyPol() const
{
    return {QStringLiteral("Nazwa"), QStringLiteral("Rezerwa1"), QStringLiteral("Rezerwa2"), QStringLiteral("RezerwaBlok"),
            QStringLiteral("Powiaty")};
}

// ---- the tree -------------------------------------------------------------------------------

int LiczbaWojewodztw() { return Wojewodztwa ? Wojewodztwa->Count() : 0; }

TWojewodztwo* WojewodztwoNr(int i)
{
    if (!Wojewodztwa || i < 0 || i >= Wojewodztwa->Count()) return nullptr;
    return dynamic_cast<TWojewodztwo*>(Wojewodztwa->Items(i));
}

qor::tQorList* NowaListaWojewodztw()
{
    if (Wojewodztwa) {
        Wojewodztwa->FreeAll();
        delete Wojewodztwa;
    }
    Wojewodztwa = new qor::tQorList();
    return Wojewodztwa;
}

const std::array<WierszLegendy, 5>& Legenda()
{
    static const std::array<WierszLegendy, 5> legenda = {{
        {QStringLiteral("powiat grodzki"), qRgb(0x00, 0xFF, 0x00)},
        {QStringLiteral("powiat ziemski"), qRgb(0xFF, 0xFF, 0x00)},
        {QStringLiteral("granica powiatu"), qRgb(0x00, 0x00, 0x00)},
        {QStringLiteral("mapa powiatów"), qRgb(0xFF, 0xFF, 0xFF)},
        {QString(), qRgb(0xFF, 0x00, 0x00)},
    }};
    return legenda;
}

QRgb KolorPowiatu(const TPowiat* p)
{
    if (!p) return Legenda()[2].kolor;
    if (p->Zaznaczony) return Legenda()[4].kolor;
    if (p->Rodzaj < Legenda().size()) return Legenda()[p->Rodzaj].kolor;
    // A kind outside the table (a damaged record) is painted as a land county: black would
    // turn the area into border and white into background.
    return Legenda()[1].kolor;
}

QString PrzyimekSiedziby(const QString& miejscownik)
{
    // "we" before a "w" or "f" followed by a consonant: we Wrocławiu, we Włocławku, we Wschowie.
    if (miejscownik.size() < 2) return QStringLiteral("w");
    const QChar a = miejscownik.at(0).toLower(), b = miejscownik.at(1).toLower();
    static const QString samogloski = QStringLiteral("aąeęioóuy");
    if ((a == QLatin1Char('w') || a == QLatin1Char('f')) && b.isLetter() && !samogloski.contains(b)) return QStringLiteral("we");
    return QStringLiteral("w");
}

QString OpisPowiatu(const TPowiat* p)
{
    if (!p) return QStringLiteral("-");
    QString t;
    if (p->Rodzaj == 0) t = QStringLiteral("%1\r\nmiasto na prawach powiatu").arg(p->Miasto);
    else t = QStringLiteral("powiat %1\r\nz siedzibą władz %2 %3").arg(p->Nazwa, PrzyimekSiedziby(p->Siedziba), p->Siedziba);
    if (p->Wojewodztwo) t += QStringLiteral("\r\nwojewództwo: ") + p->Wojewodztwo->Nazwa;
    return t;
}

QString PlikWojewodztw()
{
    // Saved into the data folder; read from the program's shipped file until then (the list's
    // LoadFromFile reads through qor::Srodowisko::sciezkaOdczytu).
    return qor::srodowisko().plikDoZapisu(QStringLiteral("woj1999.dat"));
}

QString PlikKopiiWojewodztw()
{
    const QFileInfo fi(PlikWojewodztw());
    return fi.dir().filePath(QStringLiteral("Kopia ") + fi.fileName());
}

void RejestrujTypyPowiatow()
{
    if (!qor::FindTypeById(231)) qor::RegisterType<TPowiat>(231, QStringLiteral("TPowiat"));
    if (!qor::FindTypeById(232)) qor::RegisterType<TWojewodztwo>(232, QStringLiteral("TWojewodztwo"));
}

void WczytajWojewodztwa()
{
    RejestrujTypyPowiatow();
    NowaListaWojewodztw();
    const QString plik = PlikWojewodztw();
    Wojewodztwa->FileName = plik;
    qor::ZajetyKursor kursor(qor::Kursor::Zajety);
    bool dobrze = false;
    try {
        // A file that exists but cannot be read is reported (and copied aside) by the list.
        dobrze = Wojewodztwa->LoadFromFile(plik, false);
        for (int i = 0; i < Wojewodztwa->Count(); ++i) {
            TWojewodztwo* w = WojewodztwoNr(i);
            if (!w) continue;
            for (int j = 0; j < w->LiczbaPowiatow(); ++j)
                if (TPowiat* p = w->Powiat(j)) p->Wojewodztwo = w;
        }
        dobrze = dobrze && Wojewodztwa->Count() > 0;
    } catch (const std::exception&) {
        dobrze = false;
    }
    if (!dobrze) qor::Komunikat(QStringLiteral("Nie udało się odczytać informacji o nowych województwach!"));
}

bool ZachowajWojewodztwa()
{
    if (!Wojewodztwa || Wojewodztwa->Count() == 0) return false;
    qor::ZajetyKursor kursor(qor::Kursor::Zapis);
    const QString plik = PlikWojewodztw();
    try {
        if (const QString stary = qor::srodowisko().sciezkaOdczytu(plik); QFileInfo::exists(stary)) {
            const QString kopia = PlikKopiiWojewodztw();
            // A copy that cannot be deleted stays as it is; the save goes on without a new one.
            if (!QFileInfo::exists(kopia) || QFile::remove(kopia)) {
                const qint64 wynik = qor::mapa::KopiujLZ(stary, kopia);
                // The copy of an empty file has 0 bytes and is a good copy.
                if (wynik < 0 || (wynik == 0 && QFileInfo(stary).size() != 0))
                    throw qor::Blad(QStringLiteral("Błąd biblioteki LZ %1").arg(wynik));
            }
        }
        return Wojewodztwa->SaveToFile(plik, true);
    } catch (const std::exception& e) {
        qor::Komunikat(QStringLiteral("Nie udało się zachować bazy!\r\n") + plik + kCrLf + TekstBledu(e));
    }
    return false;
}

namespace qor::mapa {

void ZarejestrujDaneMapy()
{
    DodajRejestracjeTypow(QStringLiteral("powiaty"), &RejestrujTypyPowiatow);
    HakStartowy hak;
    hak.krok = 7;
    hak.nazwa = QStringLiteral("dane mapy");
    hak.start = [] {
        WczytajWojewodztwa();
        return WynikStartu::Dalej;
    };
    ZarejestrujHak(std::move(hak));
}

} // namespace qor::mapa

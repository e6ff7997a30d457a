// Packed values: the 80-bit extended float, every streamed tag, the packed list
// header and the per-resource reminder state, including malformed input.

#include "agenda/storage/Esteso80.h"
#include "agenda/storage/ValoriImpacchettati.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace agenda;

namespace {

// Lays out the ten bytes lowest first: eight of significand, then two holding the sign in the top
// bit and the exponent in the other 15. For 1.0, 0x8000000000000000 and 0x3FFF become seven 00
// bytes, then 80 FF 3F.
Esteso80 esteso(std::uint64_t m, unsigned segnoEsponente) {
  Esteso80 e{};
  for (int i = 0; i < 8; ++i) e[i] = static_cast<std::uint8_t>(m >> (8 * i));
  e[8] = static_cast<std::uint8_t>(segnoEsponente);
  e[9] = static_cast<std::uint8_t>(segnoEsponente >> 8);
  return e;
}

// Comparing bits tells -0.0 from 0.0 and lets a NaN equal itself, neither of which == on doubles
// does.
std::uint64_t bit(double d) { return std::bit_cast<std::uint64_t>(d); }

QByteArray byte(std::initializer_list<int> v) {
  QByteArray b;
  for (int x : v) b.append(static_cast<char>(x));
  return b;
}

}  // namespace

TEST(Esteso80, ValoriNotiNeiDueSensi) {
  struct Caso {
    double valore;
    std::uint64_t significando;
    unsigned segnoEsponente;
  };
  const double minDenormale = std::numeric_limits<double>::denorm_min();
  // The exponent is biased by 16383 and the significand's leading 1 is stored. 45000.25 is
  // 0xAFC8.4 in hex, so its digits shifted to the top give 0xAFC84 and zeros; it lies between 2^15
  // and 2^16, so the exponent is 16383 + 15 = 0x400E. The smallest denormal, 2^-1074, is an
  // ordinary number here, with exponent 16383 - 1074 = 0x3BCD.
  const Caso casi[] = {
      {1.0, 0x8000000000000000ULL, 0x3FFF},
      {-2.0, 0x8000000000000000ULL, 0xC000},
      {0.0, 0, 0},
      {-0.0, 0, 0x8000},
      {std::numeric_limits<double>::infinity(), 0x8000000000000000ULL, 0x7FFF},
      {-std::numeric_limits<double>::infinity(), 0x8000000000000000ULL, 0xFFFF},
      {std::numeric_limits<double>::quiet_NaN(), 0xC000000000000000ULL, 0x7FFF},
      {std::numeric_limits<double>::max(), 0xFFFFFFFFFFFFF800ULL, 0x43FE},
      {std::numeric_limits<double>::min(), 0x8000000000000000ULL, 0x3C01},
      {minDenormale, 0x8000000000000000ULL, 0x3BCD},
      {minDenormale * 3, 0xC000000000000000ULL, 0x3BCE},
      {45000.25, 0xAFC8400000000000ULL, 0x400E},
  };
  for (const Caso& c : casi) {
    const Esteso80 atteso = esteso(c.significando, c.segnoEsponente);
    EXPECT_EQ(DoubleInEsteso(c.valore), atteso) << c.valore;
    EXPECT_EQ(bit(EstesoInDouble(atteso)), bit(c.valore)) << c.valore;
  }
}

TEST(Esteso80, ArrotondamentoAlPariEBordiDelDouble) {
  struct Caso {
    const char* nome;
    std::uint64_t significando;
    unsigned segnoEsponente;
    double atteso;
  };
  const double uno = 1.0, ulp = std::ldexp(1.0, -52);
  const double minDen = std::numeric_limits<double>::denorm_min();
  const double inf = std::numeric_limits<double>::infinity();
  // A double keeps 53 of the 64 significand bits, so for normal results the low 11 are rounded
  // off: 0x800 is one ulp and 0x400 exactly half. 0x400 lies between 0 and 1 ulp and goes to 0;
  // 0xC00 lies between 1 and 2 and goes to 2, the even one both times. Below the normal range more
  // bits drop: exponent 0x3BCC is 2^-1075, half the smallest denormal, and that tie goes to zero.
  const Caso casi[] = {
      {"a meta verso il pari (giu)", 0x8000000000000400ULL, 0x3FFF, uno},
      {"a meta verso il pari (su)", 0x8000000000000C00ULL, 0x3FFF, uno + 2 * ulp},
      {"oltre la meta", 0x8000000000000401ULL, 0x3FFF, uno + ulp},
      {"sotto la meta", 0x80000000000003FFULL, 0x3FFF, uno},
      {"il massimo esteso trabocca", 0xFFFFFFFFFFFFFFFFULL, 0x7FFE, inf},
      {"il piu grande che resta finito", 0xFFFFFFFFFFFFFBFFULL, 0x43FE, std::numeric_limits<double>::max()},
      {"la meta sopra il massimo trabocca", 0xFFFFFFFFFFFFFC00ULL, 0x43FE, inf},
      {"meta del minimo denormale va a zero", 0x8000000000000000ULL, 0x3BCC, 0.0},
      {"tre quarti del minimo denormale", 0xC000000000000000ULL, 0x3BCC, minDen},
      {"una volta e mezza il minimo denormale", 0xC000000000000000ULL, 0x3BCD, 2 * minDen},
      {"denormale che sale al minimo normale", 0xFFFFFFFFFFFFFFFFULL, 0x3C00, std::numeric_limits<double>::min()},
      {"troppo piccolo, negativo", 0x8000000000000000ULL, 0x8001, -0.0},
      {"denormale esteso", 0x0000000000000001ULL, 0x0000, 0.0},
      {"unnormale letto per il suo valore", 0x4000000000000000ULL, 0x4000, 1.0},
  };
  for (const Caso& c : casi)
    EXPECT_EQ(bit(EstesoInDouble(esteso(c.significando, c.segnoEsponente))), bit(c.atteso)) << c.nome;

  // NaN keeps sign and payload top and becomes quiet; a pseudo-infinity is a NaN.
  const double nanSegnalante = EstesoInDouble(esteso(0x8000000000000800ULL, 0xFFFF));
  EXPECT_TRUE(std::isnan(nanSegnalante));
  EXPECT_EQ(bit(nanSegnalante), 0xFFF8000000000001ULL);
  EXPECT_TRUE(std::isnan(EstesoInDouble(esteso(0, 0x7FFF))));
}

// On x86 the compiler's long double is the x87 format: the hardware is an
// independent oracle for both directions.
TEST(Esteso80, ConcordaConLaFpuX87) {
  // 64 mantissa digits identify the x87 format, and the size check makes the 10-byte copies below
  // stay inside a long double.
  if (std::numeric_limits<long double>::digits != 64 || sizeof(long double) < 10)
    GTEST_SKIP() << "long double is not the x87 extended format here";
  // The fixed seed repeats the same sequence on every run, so a failure can be reproduced.
  std::mt19937_64 caso(20240229);
  auto comeLong = [](const Esteso80& e) {
    long double ld = 0;
    std::memcpy(&ld, e.data(), 10);
    return ld;
  };
  for (int i = 0; i < 200000; ++i) {
    // Doubles of every exponent, denormals and specials included.
    const double d = std::bit_cast<double>(caso());
    // Widening a double to this format is exact, so a difference from the hardware bytes can't
    // come from rounding.
    const long double ld = d;
    Esteso80 hw{};
    std::memcpy(hw.data(), &ld, 10);
    if (std::isnan(d)) {
      EXPECT_TRUE(std::isnan(EstesoInDouble(DoubleInEsteso(d))));
      // For a NaN only the sign, the top bit of byte 9, is compared with the hardware, not the
      // payload.
      EXPECT_EQ(DoubleInEsteso(d)[9] & 0x80, hw[9] & 0x80);
    } else {
      ASSERT_EQ(DoubleInEsteso(d), hw) << d;
    }
    // Valid extended numbers of any exponent back to double.
    std::uint64_t m = caso() | (1ULL << 63);
    unsigned e = static_cast<unsigned>(caso() & 0xFFFF);
    if ((e & 0x7FFF) == 0) m &= ~(1ULL << 63);  // a denormal has no integer bit
    // The all-ones exponent means infinity or NaN, which the fixed cases of the other tests cover.
    if ((e & 0x7FFF) == 0x7FFF) continue;
    const Esteso80 x = esteso(m, e);
    // The cast rounds to nearest even in the default rounding mode. Only about one exponent in
    // sixteen falls within a double's range; the others exercise overflow to infinity and
    // underflow to signed zero.
    const double atteso = static_cast<double>(comeLong(x));
    ASSERT_EQ(bit(EstesoInDouble(x)), bit(atteso)) << std::hex << m << " " << e;
  }
}

TEST(ValoriImpacchettati, OgniTagScrittoERiletto) {
  struct Caso {
    const char* nome;
    QVariant valore;
    int tag;
    int lunghezza;  // bytes, tag included
  };
  // The inner list takes 7 bytes: tag, a two-byte count, two elements of two bytes. The outer one
  // adds its tag, its count, 2 bytes for the 1 and 7 for the text, 19 in all.
  QVariantList annidata{1, QStringLiteral("a"), QVariantList{2, 3}};
  // Integers take the narrowest form that holds them: -128 fits one byte, 128 needs two. Text has
  // a four-byte length and two bytes per character, so "Città" is 1 + 4 + 10 = 15. Byte strings up
  // to 255 have a one-byte length, longer ones four: 300 bytes become 305.
  const Caso casi[] = {
      {"Null", VarNull(), 0, 1},
      {"vuoto", QVariant(), 13, 1},
      {"intero a un byte", 5, 2, 2},
      {"intero -128", -128, 2, 2},
      {"intero a due byte", 128, 3, 3},
      {"intero a quattro byte", 40000, 4, 5},
      {"intero a otto byte", QVariant::fromValue<qlonglong>(1LL << 40), 19, 9},
      {"minimo a otto byte", QVariant::fromValue<qlonglong>(std::numeric_limits<qint64>::min()), 19, 9},
      {"falso", false, 8, 1},
      {"vero", true, 9, 1},
      {"double come esteso", 1.0 / 3.0, 5, 11},
      {"double massimo", std::numeric_limits<double>::max(), 5, 11},
      {"double minimo denormale", std::numeric_limits<double>::denorm_min(), 5, 11},
      {"singolo", QVariant::fromValue(1.25f), 15, 5},
      {"valuta", QVariant::fromValue(Valuta{-123456789}), 16, 9},
      {"data e ora", QVariant::fromValue(ValoreDataOra{45000.75}), 17, 9},
      {"testo", QStringLiteral("Città"), 18, 15},
      {"testo vuoto", QString(""), 18, 5},
      {"stringa corta", QByteArray("abc"), 6, 5},
      {"stringa di 255 byte", QByteArray(255, 'x'), 6, 257},
      {"stringa lunga", QByteArray(300, '\0'), 12, 305},
      {"lista annidata", annidata, 1, 1 + 2 + 2 + 7 + (1 + 2 + 2 + 2)},
  };
  for (const Caso& c : casi) {
    QByteArray b;
    ScriviValore(b, c.valore);
    ASSERT_FALSE(b.isEmpty()) << c.nome;
    EXPECT_EQ(static_cast<quint8>(b[0]), c.tag) << c.nome;
    EXPECT_EQ(b.size(), c.lunghezza) << c.nome;
    int pos = 0;
    QVariant riletto;
    ASSERT_TRUE(LeggiValore(b, pos, riletto)) << c.nome;
    // The reader moves pos past what it consumed. Stopping exactly at the end matters because list
    // elements follow one another with no separator.
    EXPECT_EQ(pos, b.size()) << c.nome;
    EXPECT_EQ(riletto.isValid(), c.valore.isValid()) << c.nome;
    // Null is a valid variant that holds null, while the empty QVariant is not valid at all; the
    // two have different tags and must not merge on reading. Null is checked with isNull, the
    // others by value.
    if (c.valore.isValid() && c.valore.isNull()) EXPECT_TRUE(riletto.isNull()) << c.nome;
    else EXPECT_EQ(riletto, c.valore) << c.nome;
  }
  // Doubles come back bit for bit, the special ones too.
  for (double d : {-0.0, std::numeric_limits<double>::infinity(), 1e-310, 0.1}) {
    QByteArray b;
    ScriviValore(b, d);
    int pos = 0;
    QVariant v;
    ASSERT_TRUE(LeggiValore(b, pos, v));
    // 1e-310 is a denormal double, and -0.0 would pass an == comparison even if its sign were
    // lost.
    EXPECT_EQ(bit(v.toDouble()), bit(d));
  }
}

TEST(ValoriImpacchettati, ListaDiRisorseImpacchettata) {
  const QVariant impacchettato = PackValue(QVariantList{5, 7}, false);
  ASSERT_EQ(impacchettato.typeId(), QMetaType::QByteArray);
  // Four fixed bytes, then the total size as a little-endian 32-bit number, header included: 8 + 7
  // = 15. The list follows: tag 1, the count 2 written as a tagged integer, then 5 and 7 with
  // their tags.
  EXPECT_EQ(impacchettato.toByteArray(), byte({0x0C, 0x20, 0, 0, 15, 0, 0, 0, 1, 2, 2, 2, 5, 2, 7}));
  EXPECT_EQ(UnpackValue(impacchettato), QVariant(QVariantList{5, 7}));

  // One id, or a one-element array of it, stays the plain id.
  EXPECT_EQ(PackValue(5, false), QVariant(5));
  EXPECT_EQ(PackValue(QVariantList{5}, false), QVariant(5));
  // Forced (a blob column), even one id is packed and reads back.
  const QVariant forzato = PackValue(QVariantList{5}, true);
  ASSERT_EQ(forzato.typeId(), QMetaType::QByteArray);
  // Forcing changes only the stored form: the reader gets back the plain id, not a list of one.
  EXPECT_EQ(UnpackValue(forzato), QVariant(5));
  // A one-element array of an array is packed as that array.
  EXPECT_EQ(UnpackValue(PackValue(QVariantList{QVariantList{1, 2, 3}}, false)), QVariant(QVariantList{1, 2, 3}));
  // Plain values pass through.
  EXPECT_EQ(UnpackValue(12), QVariant(12));
}

// Whatever can't be read to the end comes back as the same bytes, never as a partly read list.
TEST(ValoriImpacchettati, InputMalformatoRestaLaStringaStessa) {
  QByteArray buono = PackValue(QVariantList{5, QStringLiteral("lungo testo"), 7.5}, false).toByteArray();
  QByteArray lunghezzaSbagliata = buono;
  // Byte 4 is the low byte of the size. The good value is 51 bytes long, so the header now says 52
  // and the size check alone must refuse it.
  lunghezzaSbagliata[4] = static_cast<char>(buono.size() + 1);
  EXPECT_EQ(UnpackValue(lunghezzaSbagliata), QVariant(lunghezzaSbagliata));

  // Every truncation, with a header made to match, reads as the bytes themselves.
  for (int n = 9; n < buono.size(); ++n) {
    QByteArray tronco = buono.left(n);
    tronco.replace(4, 4, QByteArray(reinterpret_cast<const char*>(&n), 4));
    EXPECT_EQ(UnpackValue(tronco).toByteArray(), tronco) << n;
  }
  // A huge list count, and lists nested beyond any real use.
  // A negative length of a long 8-bit string or of a text.
  for (int tag : {12, 18}) {
    // FE FF FF FF is -2 as a signed length. The size of 13 matches the bytes, 8 + 1 + 4, so only a
    // check on the length itself can stop the read.
    QByteArray negativa = byte({0x0C, 0x20, 0, 0, 13, 0, 0, 0, tag, 0xFE, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(UnpackValue(negativa).toByteArray(), negativa) << tag;
  }
  // The count is a four-byte integer, 0x7F7F7F7F, over two thousand million elements with no byte
  // behind them.
  QByteArray conteggioEnorme = byte({0x0C, 0x20, 0, 0, 14, 0, 0, 0, 1, 4, 0x7F, 0x7F, 0x7F, 0x7F});
  EXPECT_EQ(UnpackValue(conteggioEnorme).toByteArray(), conteggioEnorme);
  QByteArray profondo = byte({0x0C, 0x20, 0, 0, 0, 0, 0, 0});
  // Each round opens a list of one element, the next list, and the Null added after the loop
  // closes the chain. The bytes are well formed, so getting them back unchanged shows that the
  // reader limits its depth before a thousand levels.
  for (int i = 0; i < 1000; ++i) profondo += byte({1, 2, 1});
  profondo += byte({0});
  const int n = static_cast<int>(profondo.size());
  profondo.replace(4, 4, QByteArray(reinterpret_cast<const char*>(&n), 4));
  EXPECT_EQ(UnpackValue(profondo).toByteArray(), profondo);
  // Random bytes behind a matching header never crash.
  std::mt19937 caso(7);
  for (int i = 0; i < 2000; ++i) {
    QByteArray b = byte({0x0C, 0x20, 0, 0, 0, 0, 0, 0});
    const int extra = static_cast<int>(caso() % 40) + 1;
    // Values from 0 to 21 cover the tags used in these tests, so many sequences get past the first
    // tag and reach the lengths and nested values behind it. The result doesn't matter here, only
    // that the call returns.
    for (int k = 0; k < extra; ++k) b.append(static_cast<char>(caso() % 22));
    const int l = static_cast<int>(b.size());
    b.replace(4, 4, QByteArray(reinterpret_cast<const char*>(&l), 4));
    (void)UnpackValue(b);
  }
}

TEST(ValoriImpacchettati, PromemoriaPerRisorsa) {
  SchedulerReminderResourcesData dati;
  // With no resources there is nothing to store, so the field becomes Null and not an empty block.
  EXPECT_TRUE(PackReminderResources(dati).isNull());
  // The resource id is a variant: one number and one text check that both kinds survive the round
  // trip.
  dati.Resources = {{45000.0, 2, 45001.375}, {45002.0, QStringLiteral("utente"), 45003.5}};
  const QVariant impacchettato = PackReminderResources(dati);
  const QByteArray b = impacchettato.toByteArray();
  // The block opens with a version byte, 3, then two 32-bit numbers: the count of resources at
  // offset 1 and the total size, these nine bytes included, at offset 5.
  EXPECT_EQ(static_cast<quint8>(b[0]), 3);
  EXPECT_EQ(LeggiInt32(b.constData() + 1), 2);
  EXPECT_EQ(LeggiInt32(b.constData() + 5), b.size());
  const SchedulerReminderResourcesData riletti = UnpackReminderResources(impacchettato);
  EXPECT_EQ(riletti.Resources, dati.Resources);

  QByteArray versione2 = b;
  // Only the version changes, so the empty result comes from the version check.
  versione2[0] = 2;
  EXPECT_TRUE(UnpackReminderResources(versione2).Resources.isEmpty());
  // One byte less no longer agrees with the size stored at offset 5, and no resource is returned,
  // not even the first, whose bytes are all there.
  EXPECT_TRUE(UnpackReminderResources(b.left(b.size() - 1)).Resources.isEmpty());
  EXPECT_TRUE(UnpackReminderResources(QByteArray("abcdef")).Resources.isEmpty());
  EXPECT_TRUE(UnpackReminderResources(VarNull()).Resources.isEmpty());
}

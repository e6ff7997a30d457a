#pragma once
// The guideline's sections priced on each engine's system tables, with the fixed
// amounts and rates the form's set-up writes for the item; each calculation text is
// compared byte for byte with its expected file in testi_vqt/ (UTF-8, CR LF).

#include "ProvaTariffari.h"

#include "tariffs/CalcoloVQT.h"
#include "tariffs/PagineVQT.h"

#include <QFile>

namespace prova {

using namespace tariffs::vqt;

inline QString atteso(const char* nome) {
  QFile f(QStringLiteral(QUORLEN_SOURCE_DIR "/tests/tariffs/testi_vqt/") + QLatin1String(nome) + QStringLiteral(".txt"));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
  return QString::fromUtf8(f.readAll());
}

struct CasoSezione {
  const char* testo;  // expected file
  int id;
  std::vector<std::pair<const char*, QVariant>> campi;  // typed over the item's set-up
  double totale, vacazioni, rimborso;
  bool testoRimborso;  // the reimbursement's text is built
  int tipoRiga = 0;     // TEMPN1: 0 fee, 1 reimbursement, 2 excluded by art. 15
  const char* iva = "22";
};

class ProvaSezioniVQT : public ProvaTariffari {
 protected:
  TabelleVQT tabelle;
  void SetUp() override {
    ProvaTariffari::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    QString e;
    ASSERT_TRUE(tabelle.carica(sistemaSessione(), &e)) << e.toStdString();
  }
  // The item as the form enters it fresh: its fixed amounts and defaults, then the inputs.
  ContestoVQT contesto(const CasoSezione& c) {
    ContestoVQT ctx;
    ctx.idVoce = c.id;
    ctx.tabelle = &tabelle;
    ctx.sistema = &sistemaSessione();
    const ImpostazioneVQT* imp = ImpostazioneDi(c.id);
    EXPECT_NE(imp, nullptr);
    if (imp) {
      ctx.temporaneo = ValoriImpostazione(imp->sempre);
      ctx.temporaneo.insert(ValoriImpostazione(imp->nuova));
    }
    for (const auto& [campo, valore] : c.campi) ctx.temporaneo.insert(QString::fromLatin1(campo), valore);
    return ctx;
  }
};

// One case checked whole: the text, the result and the record RISULTATI keeps.
inline void VerificaSezione(ContestoVQT& ctx, const CasoSezione& c, const tariffs::Record& r, std::optional<double> t) {
  SCOPED_TRACE(c.testo);
  ASSERT_TRUE(t.has_value()) << ctx.errore.toStdString();
  EXPECT_DOUBLE_EQ(cent(*t), cent(c.totale + c.rimborso));
  EXPECT_EQ(r.value(QStringLiteral("CALCOLI")).toString(), atteso(c.testo));
  EXPECT_EQ(r.value(QStringLiteral("TARIFFATIPO")).toInt(), c.id);
  EXPECT_DOUBLE_EQ(cent(r.value(QStringLiteral("TOTALE")).toDouble()), cent(c.totale));
  EXPECT_DOUBLE_EQ(cent(r.value(QStringLiteral("TOTALEVACAZIONI")).toDouble()), cent(c.vacazioni));
  EXPECT_DOUBLE_EQ(cent(r.value(QStringLiteral("RIMBORSOSPESE1")).toDouble()), cent(c.rimborso));
  EXPECT_EQ(r.value(QStringLiteral("DESCRIMBORSOSPESE1")).toString().startsWith(QStringLiteral("RIMBORSO SPESE\r\n")), c.testoRimborso);
  EXPECT_EQ(r.value(QStringLiteral("TEMPN1")).toDouble(), c.tipoRiga);
  EXPECT_EQ(r.value(QStringLiteral("TEMPA1")).toString(), QString::fromLatin1(c.iva));
  EXPECT_TRUE(VoceCalcolataVQT(c.id));
}

}  // namespace prova

// The record card and the data-update letter of the subjects selected on the page,
// rendered to PDF and read back, on both engines.
#include "AmbienteStampe.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/griglie/VistaGriglia.h"
#include "subjects/prints/RichiestaDati.h"
#include "subjects/prints/UscitaStampa.h"

#include <QItemSelectionModel>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Three subjects serve both prints: a person with nearly everything filled, a company with a role
// attached, and a person with only a name, who shows what happens to empty fields.
class SchedaLettera : public prova::Stampe {
 protected:
  void SetUp() override {
    prova::Stampe::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    rossi = soggetto(QStringLiteral("Rossi"),
                     {{"NOME", "Mario"}, {"NATURA", "PERSONA FISICA"}, {"CODFIS", "RSSMRA80A01H501U"},
                      {"DDINAS", QDate(1980, 1, 1)}, {"LDINAS", "Roma"}, {"PDINAS", "RM"}, {"IDIRES", "Via Roma"},
                      {"NCIVICODIRES", "5"}, {"CAPDIRES", "47121"}, {"LDIRES", "Forlì"}, {"PDIRES", "FC"},
                      {"APERTURA", "Egregio"}, {"TITOLO", "Geom."}, {"CELLULARE1", "333 1"}, {"TESTOLIBERO3", "Condominio"},
                      {"CLIENTI", "SI"}, {"TIPOFATTURAPA", "PR"}, {"CODICEIPAPRIVATI", "ABC1234"}});
    // Two values here test absence: "PA" comes without an office code, and PROFESSIONISTI holds
    // "NO" rather than nothing.
    alfa = soggetto(QStringLiteral("Alfa Srl"),
                    {{"NATURA", "PERSONA GIURIDICA"}, {"PIVA", "01234567890"}, {"ISEDELEG", "Corso Italia"},
                     {"NCIVICOSEDELEG", "2"}, {"CAPSEDELEG", "20100"}, {"LSEDELEG", "Milano"}, {"PSEDELEG", "MI"},
                     {"CAPSOC", 10000.0}, {"CAPSOCINTVERS", true}, {"CLIENTI", "SI"}, {"TIPOFATTURAPA", "PA"},
                     {"PEC", "alfa@pec.it"}, {"PROFESSIONISTI", "NO"}});
    bianchi = soggetto(QStringLiteral("Bianchi"), {{"NOME", "Rosa"}, {"NATURA", "PERSONA FISICA"}});
    // The role carries a mobile but no other contact, which is what puts "Cel.:" in the first
    // label slot on the card.
    esegui(QStringLiteral("INSERT INTO RUOLI (IDSOGGETTO, NOMINATIVO, RUOLO, CELLULARE) VALUES (?, ?, ?, ?)"),
           {alfa, QStringLiteral("Neri Carlo"), QStringLiteral("Amministratore"), QStringLiteral("347 9")});
    // The letter joins these in pairs: INTESTA2 and INTESTA3 with a comma, INTESTA5 and INTESTA6
    // with a dash. The first line, "Studio Tecnico Bassi", is not set here.
    esegui(QStringLiteral("UPDATE INTESTAZIONE SET INTESTA2 = ?, INTESTA3 = ?, INTESTA4 = ?, INTESTA5 = ?, INTESTA6 = ?"),
           {QStringLiteral("Via Verdi 1"), QStringLiteral("47121 Forlì"), QStringLiteral("Tel. 0543 1"),
            QStringLiteral("C.F. BSSLGU70A01D704X"), QStringLiteral("P.IVA 01234567891")});
    main->TableLABEL.refresh();
    // The label needs a row open for change: a new one if the table is empty, otherwise the
    // existing one, so that no second row appears.
    if (main->TableLABEL.isEmpty())
      ASSERT_TRUE(main->TableLABEL.append());
    else
      ASSERT_TRUE(main->TableLABEL.edit());
    // CAMPO3 is the label of TESTOLIBERO3: with Rossi's value the card reads "Amministrazione
    // Condominio", without the blanks stored round the label.
    main->TableLABEL.setValue(QStringLiteral("CAMPO3"), QStringLiteral(" Amministrazione "));
    ASSERT_TRUE(main->TableLABEL.post());
  }
  qint64 rossi = 0, alfa = 0, bianchi = 0;
};

TEST_P(SchedaLettera, SchedePerNaturaEDiritti) {
  accedi(QStringLiteral("7777777777777777"));
  subjects::PaginaSoggetti& p = mostraPagina();
  // This order is neither that of insertion (Rossi, Alfa, Bianchi) nor the alphabetical one (Alfa,
  // Bianchi, Rossi), so the page order checked below can only come from the selection.
  seleziona(p, {alfa, rossi, bianchi}, bianchi);
  esegui("ActionSTAMPASCHEDA");
  ASSERT_EQ(aperti, QStringList{subjects::prints::FileStampa(QStringLiteral("Scheda Bianchi Rosa"))});
  pdf::TestoPdf pdf;
  QStringList pagine = pagineAperte(&pdf);
  for (QString& t : pagine) t = prova::righeSemplici(t);
  // A wrong count must stop the test, since the checks below index pages 0 to 2 directly.
  ASSERT_EQ(pagine.size(), 3);
  prova::salvaPagina(pdf, 1, "scheda-soggetto");
  // In the order of the selection, one subject a page.
  EXPECT_TRUE(pagine[0].startsWith(QStringLiteral("Alfa Srl")));
  EXPECT_TRUE(pagine[1].startsWith(QStringLiteral("Rossi Mario")));
  EXPECT_TRUE(pagine[2].startsWith(QStringLiteral("Bianchi Rosa")));
  for (const char* atteso : {"SEDE LEGALE", "SEDE OPERATIVA", "DATI FISCALI", "Città e provincia: Milano (MI)",
                             "Indirizzo: Corso Italia 2", "Capitale sociale: 10.000,00 - Interamente versato",
                             "DATI FATTURAZIONE ELETTRONICA", "PEC: alfa@pec.it", "RUOLI", "Neri Carlo (Amministratore)",
                             "Cel.: 347 9"})
    EXPECT_TRUE(pagine[0].contains(QString::fromUtf8(atteso))) << atteso << "\n" << pagine[0].toStdString();
  EXPECT_FALSE(pagine[0].contains(QStringLiteral("Codice Univoco ufficio:")));  // "PA" with no office code
  EXPECT_FALSE(pagine[0].contains(QStringLiteral("DATI ANAGRAFICI")));
  // PROFESSIONISTI is "NO", so a value in the field is not enough to bring the section.
  EXPECT_FALSE(pagine[0].contains(QStringLiteral("DATI PROFESSIONALI")));
  // A contact person with only a mobile: "Cel.:" in the first label slot, 5 mm in.
  EXPECT_NEAR(prova::sinistraMm(pdf, 1, QStringLiteral("Cel.:")), 15 + 5 + 1.27, 0.3);
  // Rossi's type is "PR" and his code is filled, so the recipient code line appears, unlike the
  // office code line on Alfa's card.
  for (const char* atteso : {"DATI ANAGRAFICI", "Luogo di nascita: Roma (RM)", "Data di nascita: 01/01/1980",
                             "DATI DI RESIDENZA", "Indirizzo di residenza: Via Roma 5", "Cellulare 1: 333 1",
                             "Codice destinatario: ABC1234", "ALTRI DATI", "Amministrazione Condominio"})
    EXPECT_TRUE(pagine[1].contains(QString::fromUtf8(atteso))) << atteso << "\n" << pagine[1].toStdString();
  EXPECT_FALSE(pagine[1].contains(QStringLiteral("SEDE LEGALE")));
  // The CAMPO3 label is set for everyone, but Bianchi has no free text: a label alone does not
  // open the section.
  EXPECT_FALSE(pagine[2].contains(QStringLiteral("ALTRI DATI")));
  EXPECT_FALSE(pagine[2].contains(QStringLiteral("RUOLI")));
  EXPECT_TRUE(pagine[2].contains(QStringLiteral("Luogo di nascita: ()")));  // empty place and province
  // The table stands on the last card's subject.
  EXPECT_EQ(main->TableSOGGETTI.currentKey(), bianchi);

  // Without the right on subjects' accounting data there is no e-invoicing section.
  esegui(QStringLiteral("UPDATE SOGGETTI SET PERMESSI = ? WHERE LOGIN = ?"),
         {QStringLiteral("7077777777777777"), QStringLiteral("MARIO")});
  // The UPDATE turned the second character of the rights from 7 to 0 by SQL, behind this table's
  // back; without the refresh the user would keep the rights already loaded.
  main->TableUTENTECORRENTE.refresh();
  aperti.clear();
  // Alfa again, because the first print showed the e-invoicing section on this very card: its
  // absence now depends on the right alone.
  seleziona(p, {alfa}, alfa);
  esegui("ActionSTAMPASCHEDA");
  QStringList senza = pagineAperte();
  ASSERT_EQ(senza.size(), 1);
  EXPECT_FALSE(senza[0].contains(QStringLiteral("DATI FATTURAZIONE ELETTRONICA")));
  // The right takes away one section only; the tax data stay.
  EXPECT_TRUE(senza[0].contains(QStringLiteral("DATI FISCALI")));

  // Outside the subjects page the command only says where to go.
  p.hide();
  // Emptied first, so that the check below speaks of this command and not of the previous print.
  aperti.clear();
  esegui("ActionSTAMPASCHEDA");
  EXPECT_TRUE(aperti.isEmpty());
  EXPECT_EQ(shared::RisponditoreMessaggi::testi().last(),
            QStringLiteral("Selezionare i soggetti di cui si desidera stampare le schede anagrafiche."));
}

TEST_P(SchedaLettera, LetterePerSoggettiSelezionati) {
  subjects::PaginaSoggetti& p = mostraPagina();
  seleziona(p, {rossi, alfa}, alfa);
  esegui("ActionSTAMPARICHIESTADATI");
  ASSERT_EQ(aperti, QStringList{subjects::prints::FileStampa(QStringLiteral("Richiesta dati anagrafici Alfa Srl"))});
  pdf::TestoPdf pdf;
  QStringList pagine = pagineAperte(&pdf);
  for (QString& t : pagine) t = prova::righeSemplici(t);
  // At least two, not exactly two: a letter may run on to a further page, so the first page of
  // each is searched for below.
  ASSERT_GE(pagine.size(), 2);
  prova::salvaPagina(pdf, 1, "richiesta-dati");
  int primaRossi = -1, primaAlfa = -1;
  for (int i = 0; i < pagine.size(); ++i) {
    // The names are stored as "Rossi" and "Mario"; the address block prints them in capitals,
    // which is the form to search for.
    if (primaRossi < 0 && pagine[i].contains(QStringLiteral("ROSSI MARIO"))) primaRossi = i;
    if (primaAlfa < 0 && pagine[i].contains(QStringLiteral("ALFA SRL"))) primaAlfa = i;
  }
  // These two checks also rule out -1, the mark for "not found", before the values are used as
  // indexes.
  ASSERT_EQ(primaRossi, 0);
  ASSERT_GT(primaAlfa, 0);
  // Each letter starts on a page of its own, with the letterhead.
  for (int i : {primaRossi, primaAlfa}) {
    const QString& t = pagine[i];
    EXPECT_TRUE(t.startsWith(QStringLiteral("Studio Tecnico Bassi"))) << t.toStdString();
    for (const char* atteso : {"Via Verdi 1, 47121 Forlì", "Tel. 0543 1", "C.F. BSSLGU70A01D704X - P.IVA 01234567891",
                               "Oggetto: aggiornamento anagrafica clienti e fornitori.", "RAGIONE SOCIALE", "EMAIL",
                               "anno d'imposta 2025,"})
      EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
  }
  EXPECT_TRUE(pagine[primaRossi].contains(QStringLiteral("Egregio Geom.\r\nROSSI MARIO\r\nVia Roma 5\r\n47121 Forlì (FC)")));
  // With no APERTURA the company gets "Spett.le", and its address is the legal seat, where Rossi's
  // was the residence.
  EXPECT_TRUE(pagine[primaAlfa].contains(QStringLiteral("Spett.le\r\nALFA SRL\r\nCorso Italia 2\r\n20100 Milano (MI)")));
  // Counting over the joined pages gives one closing and one privacy notice a letter, on whichever
  // page they fall.
  const QString tutto = pagine.join(QStringLiteral("\r\n"));
  EXPECT_EQ(tutto.count(QStringLiteral("presso il nostro studio.")), 2) << tutto.toStdString();
  EXPECT_EQ(tutto.count(QStringLiteral("Informativa ai sensi di cui agli artt. 13 e 14 del Regolamento UE 679/2016.")), 2);

  // No selection: the current subject alone; without salutation the first address line is empty.
  aperti.clear();
  // The order matters: setting the current index in a view normally selects it too, while
  // clearSelection leaves the current index in place. Swapped, the subject would be selected
  // again.
  p.GridSOGGETTIDBTableView1->setCurrentIndex(p.modello()->index(p.modello()->rigaDi(bianchi), 0));
  p.GridSOGGETTIDBTableView1->selectionModel()->clearSelection();
  esegui("ActionSTAMPARICHIESTADATI");
  QStringList sola = pagineAperte();
  for (QString& t : sola) t = prova::righeSemplici(t);
  ASSERT_FALSE(sola.isEmpty());
  EXPECT_TRUE(sola.join(QString()).contains(QStringLiteral("BIANCHI ROSA\r\n()")));
  // Rossi was in the earlier selection, so his absence shows that nothing of it is left.
  EXPECT_FALSE(sola.join(QString()).contains(QStringLiteral("ROSSI")));
}

QUORLEN_SU_OGNI_MOTORE(SchedaLettera);

}  // namespace

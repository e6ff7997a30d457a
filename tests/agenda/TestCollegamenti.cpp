// Task links, groups and the event time calculator.

#include "StorageProva.h"

#include "agenda/storage/TaskLinks.h"
#include "agenda/storage/ValoriImpacchettati.h"

#include <gtest/gtest.h>

using namespace agenda;
using namespace agenda::prova;

namespace {
// Checks how linked events and groups work out their times, with fixed hours on 3 March 2025. Each
// test builds its own storage, joins events through TaskLinks or AddGroupChild, then reads Start
// and Finish, which give the computed times rather than the stored ones. A link is known at both
// ends, in the owner's TaskLinks and in the target's TaskLinkOwners, so removals are tried from
// either side. Links and group membership are also rebuilt from the stored fields.
DataOra ore(int h, int m = 0) { return DataOraDa(2025, 3, 3, h, m); }
}  // namespace

// A refused link comes back as nullptr: an event cannot link to itself, and a second link to the
// same target is refused even under another relation. The link already there stays, so the count
// is still 1.
TEST(Collegamenti, RifiutiDelCollegamento) {
  StorageProva s;
  SchedulerEvent* a = s.evento(ore(9), ore(10));
  SchedulerEvent* b = s.evento(ore(9, 30), ore(11));
  EXPECT_EQ(a->TaskLinks().Add(a), nullptr);
  EXPECT_NE(a->TaskLinks().Add(b), nullptr);
  EXPECT_EQ(a->TaskLinks().Add(b, SchedulerEventRelation::trStartToStart), nullptr);
  EXPECT_EQ(a->TaskLinks().Count(), 1);
  EXPECT_EQ(b->TaskLinkOwners(), QList<SchedulerEvent*>{a});
  EXPECT_EQ(TestoRelazione(SchedulerEventRelation::trStartToFinish), QStringLiteral("Start-To-Finish "));
  // A link added without a relation is finish-to-start. This text is in brackets and has no
  // trailing blank, unlike the plain text from TestoRelazione.
  EXPECT_EQ(a->TaskLinks().Item(0)->GetRelationAsText(), QStringLiteral("(Finish-To-Start)"));
}

TEST(Collegamenti, FineInizioSpostaIlCompitoCollegato) {
  StorageProva s;
  SchedulerEvent* a = s.evento(ore(9), ore(10));
  SchedulerEvent* b = s.evento(ore(9, 30), ore(11));
  SchedulerEventItemLink* link = a->TaskLinks().Add(b, SchedulerEventRelation::trFinishToStart);
  ASSERT_NE(link, nullptr);
  link->UpdateLinkedTime();
  // The owner finishes at 10:00, so b moves from 9:30 to 10:00 and keeps its hour and a half,
  // ending at 11:30.
  EXPECT_EQ(b->Start(), ore(10));
  EXPECT_EQ(b->Finish(), ore(11, 30));
  DataOra inizio = 0, fine = 0;
  b->GetValidTaskTimeRange(inizio, fine);
  EXPECT_EQ(inizio, ore(10));
  EXPECT_EQ(fine, MaxDataOra);
  // Half done: its valid range starts earlier by the completed part.
  b->SetTaskComplete(50);
  b->GetValidTaskTimeRange(inizio, fine);
  // Half of b's 1.5 hours is 0.75 hours, divided by 24 because times count in days: the range
  // opens at 9:15.
  EXPECT_DOUBLE_EQ(inizio, ore(10) - 0.75 / 24);
  // Moving the owner moves the linked task's computed times.
  a->SetFinish(ore(10, 30));
  b->SetTaskComplete(0);
  EXPECT_EQ(b->Start(), ore(10, 30));
}

TEST(Collegamenti, FineFineTagliaLaFine) {
  StorageProva s;
  SchedulerEvent* a = s.evento(ore(9), ore(10));
  SchedulerEvent* b = s.evento(ore(9, 30), ore(11));
  a->TaskLinks().Add(b, SchedulerEventRelation::trFinishToFinish);
  // Here the finish is the tied end: b ends with a at 10:00, and its 1.5 hours are counted back to
  // 8:30.
  EXPECT_EQ(b->Finish(), ore(10));
  EXPECT_EQ(b->Start(), ore(8, 30));
}

TEST(Collegamenti, EliminareIlCollegamentoOLEventoLiberaIlBersaglio) {
  StorageProva s;
  SchedulerEvent* a = s.evento(ore(9), ore(10));
  SchedulerEvent* b = s.evento(ore(9, 30), ore(11));
  SchedulerEvent* c = s.evento(ore(12), ore(13));
  a->TaskLinks().Add(b);
  a->TaskLinks().Add(c);
  EXPECT_EQ(a->TaskLinks().GetDisplayText(), QStringLiteral("0;1"));
  a->TaskLinks().Delete(0);
  EXPECT_TRUE(b->TaskLinkOwners().isEmpty());
  EXPECT_EQ(b->Start(), ore(9, 30));  // free again: its own times
  // Removing a target drops the link from its owner; removing the owner d below clears it from the
  // target's list.
  s.elimina(c);
  EXPECT_EQ(a->TaskLinks().Count(), 0);
  SchedulerEvent* d = s.evento(ore(14), ore(15));
  d->TaskLinks().Add(a);
  s.elimina(d);
  EXPECT_TRUE(a->TaskLinkOwners().isEmpty());
}

TEST(Collegamenti, FormaMemorizzataEBersagliScomparsi) {
  StorageProva s;
  SchedulerEvent* a = s.evento(ore(9), ore(10));
  SchedulerEvent* b = s.evento(ore(11), ore(12));
  SchedulerEvent* c = s.evento(ore(13), ore(14));
  a->TaskLinks().Add(b, SchedulerEventRelation::trStartToStart);
  const QVariant unSolo = a->GetFieldValueDef(CampoTaskLinks, QVariant());
  EXPECT_EQ(UnpackValue(unSolo), QVariant(QVariantList{1, b->ID(), -1}));
  a->TaskLinks().Add(c);
  const QVariant memorizzato = a->GetFieldValueDef(CampoTaskLinks, QVariant());
  ASSERT_EQ(memorizzato.typeId(), QMetaType::QByteArray);

  // A reload rebuilds the links from the stored form; a vanished target is dropped.
  SchedulerEvent* copia = s.nuovo();
  // The stored form is copied while c still exists. LoadTaskLinks must run after c is removed, or
  // both targets would be found.
  copia->SetFieldValue(CampoTaskLinks, memorizzato);
  s.elimina(c);
  copia->LoadTaskLinks();
  ASSERT_EQ(copia->TaskLinks().Count(), 1);
  EXPECT_EQ(copia->TaskLinks().Item(0)->Link(), b);
  EXPECT_EQ(copia->TaskLinks().Item(0)->Relation(), SchedulerEventRelation::trStartToStart);
  EXPECT_EQ(UnpackValue(copia->GetFieldValueDef(CampoTaskLinks, QVariant())), QVariant(QVariantList{1, b->ID(), -1}));
}

TEST(Gruppi, IlGruppoCopreISuoiFigli) {
  StorageProva s;
  SchedulerEvent* gruppo = s.evento(ore(8), ore(8, 30));
  SchedulerEvent* primo = s.evento(ore(9), ore(10));
  SchedulerEvent* secondo = s.evento(ore(11), ore(12));
  ASSERT_TRUE(gruppo->AddGroupChild(primo));
  ASSERT_TRUE(gruppo->AddGroupChild(secondo));
  EXPECT_TRUE(gruppo->IsGroup());
  EXPECT_TRUE(gruppo->HasChildren());
  // The group's own 8:00 to 8:30 no longer counts: it spans from the earliest child start to the
  // latest child finish.
  EXPECT_EQ(gruppo->Start(), ore(9));
  EXPECT_EQ(gruppo->Finish(), ore(12));
  EXPECT_EQ(primo->GroupID(), gruppo->ID());
  secondo->SetFinish(ore(13));
  EXPECT_EQ(gruppo->Finish(), ore(13));
  EXPECT_TRUE(gruppo->RemoveGroupChild(secondo));
  EXPECT_TRUE(secondo->GroupID().isNull());
  EXPECT_EQ(gruppo->Finish(), ore(10));
}

TEST(Gruppi, RifiutiEAnelli) {
  StorageProva s;
  SchedulerEvent* gruppo = s.evento(ore(8), ore(9));
  SchedulerEvent* figlio = s.evento(ore(9), ore(10));
  SchedulerEvent* ricorrente = s.modello(ore(9), ore(10), giornaliero(1));
  EXPECT_FALSE(gruppo->AddGroupChild(ricorrente));
  EXPECT_FALSE(gruppo->AddGroupChild(gruppo));
  EXPECT_TRUE(gruppo->AddGroupChild(figlio));
  EXPECT_FALSE(gruppo->AddGroupChild(figlio));
  EXPECT_FALSE(figlio->AddGroupChild(gruppo));  // a group inside its own child
  // Group membership is restored from GroupID on reload.
  SchedulerEvent* altro = s.evento(ore(11), ore(12));
  // The field alone names the group; UpdateParentGroup then makes the event a child, which
  // stretches the group to 12:00.
  altro->SetFieldValue(CampoGroupID, gruppo->ID());
  altro->UpdateParentGroup();
  EXPECT_EQ(altro->ParentGroup(), gruppo);
  EXPECT_EQ(gruppo->Finish(), ore(12));
  // A freed child leaves its group.
  s.elimina(altro);
  EXPECT_EQ(gruppo->GroupItems().Items().size(), 1);
  EXPECT_EQ(gruppo->Finish(), ore(10));
}

TEST(Gruppi, CollegamentoFineFineAUnGruppoNonValido) {
  StorageProva s;
  SchedulerEvent* gruppo = s.evento(ore(8), ore(9));
  gruppo->AddGroupChild(s.evento(ore(9), ore(10)));
  SchedulerEvent* a = s.evento(ore(7), ore(8));
  a->TaskLinks().Add(gruppo, SchedulerEventRelation::trFinishToFinish);
  SchedulerEvent* b = s.evento(ore(7), ore(8));
  b->TaskLinks().Add(gruppo, SchedulerEventRelation::trFinishToStart);
  a->ValidateTaskLinks();
  b->ValidateTaskLinks();
  // Validation drops the finish-to-finish link to a group with children but keeps the
  // finish-to-start one; the relation is what differs between the two owners.
  EXPECT_EQ(a->TaskLinks().Count(), 0);
  EXPECT_EQ(b->TaskLinks().Count(), 1);
}

// The bundle's own routine for service 1, which is part of its interface
// but never run by the dispatch: the dispatch answers service 1 itself.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/KorvelixCS3Foundation.h"
#include "plugin/core/QVRconstants.h"

namespace {

TEST(ServiceOne, TheDispatchAnswersItselfAndTheRoutineRecordsOne) {
  auto request = std::make_unique<QVR_KorvelixStruct>();
  request->QVR_serviceID = kQVR_ServiceFindBundle;
  request->QVR_serviceDone = 77;
  request->QVR_errorID = 5;
  const QVR_KorvelixStruct answer = QVR_serveKorvelixRequest(*request);
  EXPECT_EQ(answer.QVR_errorID, kQVR_Success);
  EXPECT_EQ(answer.QVR_serviceDone, 77) << "the routine did not run";

  gQVR_FoundationStruct.Answer = *request;
  EXPECT_EQ(QVR_KorvelixService1(), 0);
  EXPECT_EQ(gQVR_FoundationStruct.Answer.QVR_serviceDone, 1);
  EXPECT_EQ(gQVR_FoundationStruct.Answer.QVR_errorID, kQVR_ServiceOneAnswer);
}

}  // namespace

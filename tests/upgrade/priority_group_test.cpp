#include "tests/harness/product.h"
#include "upgrade/hotfix_updater.h"
#include "upgrade/terminal_id_location.h"

namespace {

class PriorityGroup : public ProductTest {
 protected:
  static void SetTerminalId(const std::wstring& classList, const std::wstring& id, DWORD type = REG_SZ) {
    SetRegistryText(HKEY_CLASSES_ROOT,
                    classList + L'\\' + kTerminalClassId + LR"(\Implemented Categories\)" + kTerminalCategoryId,
                    L"mdex", id, type);
  }

  BOOL inGroup = FALSE;
};

TEST_F(PriorityGroup, SendsTheTerminalIdAndTheClientType) {
  CHotfixUpdater::CheckPriorityUpgradeGroup(L"beta", &inGroup);
  SetTerminalId(L"CLSID", L"T-1");
  WritePrivateProfileStringW(L"info", L"client_type_num", L"-1", product.smartDat.c_str());
  CHotfixUpdater::CheckPriorityUpgradeGroup(L"beta", &inGroup);
  EXPECT_THAT(product.server.TakeRequests(),
              ElementsAre(R"(POST /api/check_upgrade.json?mid= {"type":3, "client_type":12})",
                          R"(POST /api/check_upgrade.json?mid=T-1 {"type":3, "client_type":-1})"));
}

TEST_F(PriorityGroup, OnlyAnExplicitFalseKeepsTheTerminalOut) {
  const std::wstring request = L"[LOG] 请求url[http://" + product.server.Address() + L"/api/check_upgrade.json?mid=]";
  const struct {
    ManagementServer::Reply reply;
    BOOL answered;
    BOOL inGroup;
    Matcher<Lines> log;
  } cases[] = {
      {{200, R"({"beta":false})"}, TRUE, FALSE, IsEmpty()},
      {{200, R"({"beta":true})"}, TRUE, TRUE, IsEmpty()},
      {{200, R"({"other":false})"}, TRUE, TRUE, IsEmpty()},
      {{200, "<p>%s%n"}, FALSE, TRUE, ElementsAre(request + L",控制台返回结果[<p>%s%n]格式不对")},
      {{500, R"({"beta":false})"},
       FALSE,
       TRUE,
       ElementsAre(_, request + LR"(失败，param[{"type":3, "client_type":12}],httpcode[500])")},
  };
  for (const auto& [reply, answered, expectedInGroup, log] : cases) {
    SCOPED_TRACE(reply.body);
    product.server.AnswerGroupQueries(reply);
    inGroup = !expectedInGroup;
    EXPECT_EQ(CHotfixUpdater::CheckPriorityUpgradeGroup(L"beta", &inGroup), answered);
    EXPECT_EQ(inGroup, expectedInGroup);
    EXPECT_THAT(TakeLog(), log);
  }
}

TEST_F(PriorityGroup, TheTerminalIdComesFromTheFirstLocationThatHasOne) {
  const std::wstring longest(126, L'w');
  SetTerminalId(LR"(Wow6432Node\CLSID)", longest);
  const std::tuple<std::wstring, DWORD, std::wstring> cases[] = {
      {L"%windir%", REG_EXPAND_SZ, L"%windir%"},
      {L"", REG_SZ, longest},
      {L"bytes", REG_BINARY, longest},
      {std::wstring(127, L'x'), REG_SZ, longest},
  };
  for (const auto& [first, type, id] : cases) {
    SetTerminalId(L"CLSID", first, type);
    EXPECT_EQ(CHotfixUpdater::GetTerminalMid(), id);
  }
}

}  // namespace

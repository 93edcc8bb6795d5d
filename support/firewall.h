#pragma once

#include <windows.h>

#include <netfw.h>

#include <string>

// The authorised applications of the Windows Firewall's current profile.
class CFirewallHelper {
 public:
  // Lists the application under the display name, unless it is listed and enabled already. TRUE on success.
  BOOL AddFirewallException(const std::wstring& imagePath, const std::wstring& displayName);

 private:
  static HRESULT GetFirewallProfile(INetFwProfile** profile);
  static HRESULT AuthorizeApplication(INetFwProfile* profile, const wchar_t* imagePath, const wchar_t* displayName);
  static HRESULT IsApplicationAuthorized(INetFwProfile* profile, const wchar_t* imagePath, int* authorized);
  static void ReleaseProfile(INetFwProfile* profile);
};

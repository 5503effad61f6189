#pragma once

#include <QUrl>

// The maker's downloads page, where the firmware matching this program is offered. The site's base
// address is "https://vorkast.example" unless the environment variable VORKAST_MAKER_SITE names
// another.
QUrl downloadsPageUrl();

#pragma once

// The outside loyalty service as the demo plays it, on the loyalty listener: POST
// /apiv1/webapi.do with an empty body and the query "format=xml&d=<action element>&details=
// <FidelityMember>...</FidelityMember>", each pair cut at its first "=" and its value
// percent-decoded. The Authorization header must carry the account of fixtures/loyalty.json.
//
// Answers (text/xml, status 200):
// - search with email and cardNumber: <result><code>OK</code>...</result> for a member, else an
//   error answer;
// - show with email and cardNumber, or with idAlpha: the member answer, a `list` of FidelityMember
//   entries or one FidelityMember element as the member's fixture says, with or without an XML
//   declaration;
// - show with idAlpha and group/idExternal: the member's entry at that shop (A and S of the shop key
//   in either case), else the error "3008";
// - error answers: <result><code>ERROR</code><message>...</message><errorCode>N</errorCode></result>
//   with 1001 (credential refused), 2001 (request not understood), 3002 (no member with this e-mail
//   and card number), 3004 (unknown idAlpha), 3008 (no balance at this shop).
// A request with a body is refused with status 400.

#include "demo/Scripts.h"

namespace demo {

Reply loyaltyService(const Context& ctx, const Request& req);

}  // namespace demo

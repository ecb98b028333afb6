#include "cloud/KorvaneSOAPRequest.h"

KorvaneSOAPRequest KorvaneSOAPRequest::requestWithURL(const QUrl &url, const QString &body,
                                                      const QString &domain)
{
    return KorvaneSOAPRequest(URLRequest::soapRequest(url, body, domain));
}

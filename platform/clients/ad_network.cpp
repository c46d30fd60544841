/*
 * Gathers an advert request step by step: each call changes the builder's own request and returns
 * the builder, so that calls can be chained.
 */
#include "platform/clients/ad_network.h"

AdRequest::Builder& AdRequest::Builder::AddTestDevice(const std::string& deviceID) {
  request.testDevices.push_back(deviceID);
  return *this;
}

AdRequest::Builder& AdRequest::Builder::AddKeyword(const std::string& keyword) {
  request.keywords.push_back(keyword);
  return *this;
}

AdRequest::Builder& AdRequest::Builder::TagForChildDirectedTreatment(bool isChildDirected) {
  request.isChildDirected = isChildDirected;
  return *this;
}

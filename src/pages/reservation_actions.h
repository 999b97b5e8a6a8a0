#pragma once
// The reservation pages: the list with its form (by date, member or toy), adding a reservation
// after checking the dates, the member, the toy and the days it is already reserved, cancelling
// one with a one-click undo, and clearing away the reservations that have expired.
#include <string>

#include "base/date_time.h"
#include "base/exceptions.h"
#include "base/property_registry.h"
#include "framework/actions.h"

namespace playdex {

class EReservationException : public ENestedException {
  public:
    using ENestedException::ENestedException;
    std::string ClassName() const override { return "EReservationException"; }
};

// The parameters every reservation page takes; they pre-fill the form when copied back.
class TAbstractReservationAction : public TActionWithContext {
  public:
    std::string stockItem;
    int memberNumber = 0;
    TDateTime reserveFrom;
    TDateTime reserveTo;
    // "member" or "toy" (only the first letter counts); anything else lists by start date.
    std::string sort;

    template <class Self>
    static void publishProperties(TPropertyBuilder<Self>& builder) {
        builder.Field("stockItem", static_cast<std::string Self::*>(&Self::stockItem), true)
            .Field("memberNumber", static_cast<int Self::*>(&Self::memberNumber), true)
            .Field("reserveFrom", static_cast<TDateTime Self::*>(&Self::reserveFrom), true)
            .Field("reserveTo", static_cast<TDateTime Self::*>(&Self::reserveTo), true)
            .Field("sort", static_cast<std::string Self::*>(&Self::sort), true);
    }

  protected:
    // Names the list template and puts the list in the order of `sort` as "reservations".
    void putReservationList();
};

// reservation: the list, with the form's period from today for 28 days unless given.
class TReservationAction : public TAbstractReservationAction {
  public:
    std::string execute() override;
};

// cancelReservation?oid=...: deletes the reservation and shows the list with a form holding the
// cancelled reservation, so that Reserve makes it again. "ERROR" when it no longer exists; an
// oid that is not a reservation number cancels nothing and raises EReservationException.
class TCancelReservationAction : public TAbstractReservationAction {
  public:
    std::string oid;

    template <class Self>
    static void publishProperties(TPropertyBuilder<Self>& builder) {
        TAbstractReservationAction::publishProperties(builder);
        builder.Field("oid", static_cast<std::string Self::*>(&Self::oid), true);
    }

    std::string execute() override;
};

// cancelExpiredReservations: asks whether to cancel the reservations that have expired and, on
// Yes, deletes them; the list is shown either way. `confirmed` is the answer; no address can
// give it.
class TCancelExpiredReservationsAction : public TReservationAction {
  public:
    bool confirmed = false;

    template <class Self>
    static void publishProperties(TPropertyBuilder<Self>& builder) {
        TAbstractReservationAction::publishProperties(builder);
        builder.Field("confirmed", static_cast<bool Self::*>(&Self::confirmed));
    }

    std::string execute() override;
};

// The question asked before expired reservations are cancelled.
std::string CancelExpiredQuestion(long long count);

// reservationAdd (the posted form): "INPUT" with the form and its errors, or "SUCCESS" with the
// list after saving the reservation.
class TReservationAddAction : public TActionSupport {
  public:
    std::string stockItem;
    int memberNumber = 0;
    TDateTime reserveFrom;
    TDateTime reserveTo;

    template <class Self>
    static void publishProperties(TPropertyBuilder<Self>& builder) {
        builder.Field("stockItem", static_cast<std::string Self::*>(&Self::stockItem), true)
            .Field("memberNumber", static_cast<int Self::*>(&Self::memberNumber), true)
            .Field("reserveFrom", static_cast<TDateTime Self::*>(&Self::reserveFrom), true)
            .Field("reserveTo", static_cast<TDateTime Self::*>(&Self::reserveTo), true);
    }

  protected:
    // A date that was not given or not understood is reported as too far in the past.
    bool reportsBadParameter(const TParameterProblem& problem) const override;
    void doValidation() override;
    void doExecute() override;

  private:
    bool memberNumberUnreadable() const;
};

}  // namespace playdex

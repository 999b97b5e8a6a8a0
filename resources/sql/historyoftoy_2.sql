-- The returned loans of one stored toy number borrowed on or after a day (the day the toy was
-- acquired: loans of an earlier toy with the number are left out), newest first. A member's
-- name is given only when the member who now holds the number had joined by the day of the loan.
select History.Oid, History.MemNum, History.Borrowed, History.Returned, History.DaysOverdue,
       case when substr(Members.Joined, 1, 10) <= substr(History.Borrowed, 1, 10)
            then Members.Name end as MemberName
from History
left outer join Members on Members.MemNum = History.MemNum
where History.ToyNum = ? and History.Borrowed >= ?
order by History.Borrowed desc

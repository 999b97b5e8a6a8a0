-- The toys on loan that were due back before :today (an ISO date), with the member who has
-- each; the longest overdue first.
select ToyLoan.ToyNum, ToyLoan.DueBack, ToyLoan.Borrowed,
       coalesce(Toys.UserToyNum, trim(ToyLoan.ToyNum)) as UserToyNum, Toys.Oid, Toys.Name,
       ToyLoan.MemNum, Members.Name as MemberName
from ToyLoan
left outer join Toys on Toys.ToyNum = ToyLoan.ToyNum
left outer join Members on Members.MemNum = ToyLoan.MemNum
where substr(ToyLoan.DueBack, 1, 10) < :today
order by ToyLoan.DueBack, ToyLoan.ToyNum

-- The loans due before ?1 (the day after the last day of the week), overdue ones too, the
-- soonest due first.
select ToyLoan.ToyNum, Toys.UserToyNum, Toys.Name as ToyName, ToyLoan.Borrowed, ToyLoan.DueBack,
       ToyLoan.MemNum, Members.Name as MemberName, Toys.HireCharge, Toys.Oid as Oid, Toys.Branch,
       Toys.HireChargeCur, Members.MemNum is not null as MemberFound,
       (select count(*) from ToyLoan where DueBack < ?1) as Found
from ToyLoan
left outer join Toys on Toys.ToyNum = ToyLoan.ToyNum
left outer join Members on Members.MemNum = ToyLoan.MemNum
where ToyLoan.DueBack < ?1
order by ToyLoan.DueBack, ToyLoan.ToyNum

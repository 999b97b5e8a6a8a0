-- As toysdueby_1, for the toys of branch ?2 (for Base also the toys with no branch).
select ToyLoan.ToyNum, Toys.UserToyNum, Toys.Name as ToyName, ToyLoan.Borrowed, ToyLoan.DueBack,
       ToyLoan.MemNum, Members.Name as MemberName, Toys.HireCharge, Toys.Oid as Oid, Toys.Branch,
       Toys.HireChargeCur, Members.MemNum is not null as MemberFound,
       (select count(*) from ToyLoan
        left outer join Toys on Toys.ToyNum = ToyLoan.ToyNum
        where ToyLoan.DueBack < ?1 and coalesce(nullif(Toys.Branch, ''), 'Base') = ?2) as Found
from ToyLoan
left outer join Toys on Toys.ToyNum = ToyLoan.ToyNum
left outer join Members on Members.MemNum = ToyLoan.MemNum
where ToyLoan.DueBack < ?1 and coalesce(nullif(Toys.Branch, ''), 'Base') = ?2
order by ToyLoan.DueBack, ToyLoan.ToyNum
